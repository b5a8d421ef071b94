#pragma once

#include <memory>
#include <vector>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {
class View;
}

namespace render {
class Painter;
}

// The pixels of a painted picture, read back for checks.
struct Rgb {
    int red;
    int green;
    int blue;
    // Each channel within a few steps, for edges and rounding.
    bool near(const Rgb& other, int tolerance = 4) const;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& rgb);

class Pixels {
public:
    // Empty (0 x 0) when the file is not a readable PNG.
    static Pixels fromPng(const std::filesystem::path& file);
    // The root (and the views presented over it) painted over a transparent picture of its
    // size at the painter's scale.
    static Pixels painted(render::Painter& painter, ui::View& root,
                          const std::vector<std::shared_ptr<ui::View>>& alongside = {});

    int width() const;
    int height() const;
    // Premultiplied colour of one pixel; alpha apart.
    Rgb at(int x, int y) const;
    int alphaAt(int x, int y) const;
    // How many pixels of the rectangle (in pixels) differ from the colour by more than a few
    // steps: the ink of texts and shapes over a plain background.
    int countDifferentFrom(const Rgb& background, const ui::Rect& rect) const;
    // How many pixels are not bit for bit those of the other picture; every one when the sizes
    // differ.
    int countUnequalTo(const Pixels& other) const;

private:
    struct SurfaceDestroy {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    explicit Pixels(cairo_surface_t* surface) : surface_(surface) {}
    std::uint32_t raw(int x, int y) const;

    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface_;
};
