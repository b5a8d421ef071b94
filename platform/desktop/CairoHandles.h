/*
 * Wraps cairo surfaces and regions in unique_ptr so each is destroyed with cairo's own function
 * when its handle goes; null handles skip the deleter.
 */
#pragma once

#include <cairo.h>

#include <memory>

namespace desktop {

// Owning handles for cairo objects.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct RegionDeleter {
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
using Region = std::unique_ptr<cairo_region_t, RegionDeleter>;

}  // namespace desktop
