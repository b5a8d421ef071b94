/*
 * Keeps decoded PNG files, and rectangular parts cut from them, as cairo surfaces for the whole
 * process, keyed by path and by path plus rectangle. surfaceFor decodes a file on its first
 * request and stores the result, a null one included. partOf builds on surfaceFor, so a part
 * exists only for a picture that decoded. The memory-warning observer and clear() empty both maps.
 */
#include "platform/render/PictureCache.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"

namespace render {

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

PictureCache::PictureCache()
    : memoryWarning_(ns::NotificationCenter::defaultCenter().addObserver(
          ui::Application::kDidReceiveMemoryWarningNotification, nullptr,
          [this](const ns::Notification&) { clear(); })) {}

cairo_surface_t* PictureCache::surfaceFor(const std::filesystem::path& file) {
    auto found = surfaces_.find(file);
    if (found != surfaces_.end()) return found->second.get();

    // A failed read still returns a surface, in an error state, so its status has to be checked
    // and the surface destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    ++decoded_;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        ns::log("painter: cannot read picture " + file.string());
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    // A file that failed is stored as null too, so later calls get null from the map without
    // decoding or logging again; decoded_ counts attempts, not successes.
    return surfaces_.emplace(file, surface).first->second.get();
}

cairo_surface_t* PictureCache::partOf(const std::filesystem::path& file,
                                      const cairo_rectangle_t& part) {
    cairo_surface_t* picture = surfaceFor(file);
    if (!picture) return nullptr;
    PartKey key{file, part.x, part.y, part.width, part.height};
    auto found = parts_.find(key);
    if (found != parts_.end()) return found->second.get();
    cairo_surface_t* made =
        cairo_surface_create_for_rectangle(picture, part.x, part.y, part.width, part.height);
    return parts_.emplace(std::move(key), made).first->second.get();
}

void PictureCache::clear() {
    // Parts go before the pictures they were cut from.
    parts_.clear();
    surfaces_.clear();
}

}  // namespace render
