#pragma once

#include <filesystem>

namespace media {

// Whether the path names a regular file this process can open for reading.
bool isReadableFile(const std::filesystem::path& file);

}  // namespace media
