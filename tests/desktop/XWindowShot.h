#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace testing_support {

// The application's window as the X server holds it: what the player sees, pages, native views
// and all, not what the model or the engines say they drew. Positions are pixels of the window;
// colours are 0xRRGGBB.
class XWindowShot {
public:
    // Lets GTK paint what it was asked to (bounded), then reads the window from the server.
    // Empty (0 x 0) when no application window is shown.
    static XWindowShot take();
    // Takes one a frame until one satisfies `shown` or the bound passes; the last one taken. For
    // what the window gets in its own time, such as a page's engine's next frame.
    static XWindowShot takeWhen(const std::function<bool(const XWindowShot&)>& shown,
                                double boundSeconds = 10);
    // Any window of the display, such as another program's, as the server holds it now; empty
    // when there is no such window (over a connection that survives the error it gets then).
    static XWindowShot ofWindow(_XDisplay* display, unsigned long window);

    int width() const { return width_; }
    int height() const { return height_; }
    // Black outside the window.
    std::uint32_t colourAt(int x, int y) const;
    // Whether the pixel is the colour, each channel within the tolerance; says what it is when not.
    ::testing::AssertionResult shows(int x, int y, std::uint32_t colour, int tolerance = 24) const;
    // As a PNG at build/test/<file>, folders made as needed.
    ::testing::AssertionResult save(const std::filesystem::path& file) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace testing_support
