#pragma once

#include <cairo.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "platform/foundation/NotificationCenter.h"

namespace render {

// Decoded pictures, one per file for the whole process: every painter and every view that shows
// the same picture draws the same pixels, and a file is decoded when it is first drawn, not
// when a screen is built. The application's memory warning empties it, and so does a desktop
// window that stays still a while; the next draw decodes again. A file that cannot be decoded
// is logged once and remembered as nothing. Main thread only.
class PictureCache {
public:
    static PictureCache& shared();

    PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The file's pixels, or null when it cannot be decoded. Valid until the cache is emptied.
    cairo_surface_t* surfaceFor(const std::filesystem::path& file);
    // A part of the file's pixels as a picture of its own, kept with the picture: a part made
    // and dropped while a recording still held it would be copied pixel by pixel as it went.
    cairo_surface_t* partOf(const std::filesystem::path& file, const cairo_rectangle_t& part);
    void clear();

    bool isEmpty() const { return surfaces_.empty() && parts_.empty(); }
    std::size_t decodedCount() const { return decoded_; }

private:
    struct SurfaceDestroy {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };

    using SurfacePointer = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
    using PartKey = std::tuple<std::filesystem::path, double, double, double, double>;

    std::map<std::filesystem::path, SurfacePointer> surfaces_;
    std::map<PartKey, SurfacePointer> parts_;
    std::size_t decoded_ = 0;
    ns::ObserverToken memoryWarning_;
};

}  // namespace render
