#include "platform/ui/Image.h"

#include <cairo.h>

#include <optional>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"

namespace ui {

namespace {

std::optional<Size> pngSize(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    std::optional<Size> size;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        size = Size{static_cast<double>(cairo_image_surface_get_width(surface)),
                    static_cast<double>(cairo_image_surface_get_height(surface))};
    }
    cairo_surface_destroy(surface);
    return size;
}

}  // namespace

Image::Image(Key, std::filesystem::path file, Size size, double leftCapWidth, double topCapHeight)
    : file_(std::move(file)),
      size_(size),
      leftCapWidth_(leftCapWidth),
      topCapHeight_(topCapHeight) {}

std::shared_ptr<Image> Image::named(const std::string& bundlePath) {
    // A missing picture is an ordinary case (the screens show nothing), so it is not logged.
    auto file = ns::Bundle::main().pathForResource(bundlePath);
    if (file.empty()) return nullptr;
    return fromPngFile(file);
}

std::shared_ptr<Image> Image::fromPngFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    auto size = pngSize(file);
    if (!size) {
        ns::log("image: not a readable PNG: " + file.string());
        return nullptr;
    }
    return std::make_shared<Image>(Key{}, file, *size, 0, 0);
}

bool Image::looksLikePng(std::string_view bytes) {
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    return bytes.size() > signature.size() && bytes.starts_with(signature);
}

Size Image::sizeOf(const std::shared_ptr<Image>& image) {
    return image ? image->size() : Size{};
}

std::shared_ptr<Image> Image::stretchable(double leftCapWidth, double topCapHeight) const {
    return std::make_shared<Image>(Key{}, file_, size_, leftCapWidth, topCapHeight);
}

}  // namespace ui
