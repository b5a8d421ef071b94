#pragma once

#include <cairo.h>

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// PNG images as bytes and as files.
class PngBytes {
public:
    // Nothing when cairo cannot encode the surface.
    static std::optional<std::string> fromSurface(cairo_surface_t* surface);

    // Written to a temporary file beside the target and renamed over it, so a failure leaves
    // no half-written file. False (logged) when it could not be written.
    static bool writeFile(const std::filesystem::path& file, const std::string& bytes);
};

}  // namespace desktop
