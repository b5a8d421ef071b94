#pragma once

#include <filesystem>

namespace testing_support {

// Writes a PNG of the given size in pixels (transparent), creating missing folders: pictures
// of a known size for a test bundle.
void writePng(const std::filesystem::path& file, int width, int height);

}  // namespace testing_support
