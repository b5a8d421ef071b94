#pragma once

#include <cstdint>
#include <filesystem>

namespace testing_support {

// The application's window as the X server holds it: what the player sees, not what the model
// or the engines say they drew. Positions are pixels of the window.
class XWindowPixels {
public:
    // 0xRRGGBB; 0 when no application window is shown.
    static std::uint32_t colourAt(int x, int y);
    // Each channel within the tolerance.
    static bool near(std::uint32_t a, std::uint32_t b, int tolerance = 24);
    // The whole window as a PNG file; false when there is none to read or write.
    static bool save(const std::filesystem::path& file);
};

}  // namespace testing_support
