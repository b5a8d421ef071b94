#include "platform/desktop/LayerPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace desktop {

namespace {

bool isEmpty(const cairo_rectangle_int_t& area) { return area.width <= 0 || area.height <= 0; }

cairo_rectangle_int_t united(const cairo_rectangle_int_t& one, const cairo_rectangle_int_t& other) {
    if (isEmpty(one)) return other;
    if (isEmpty(other)) return one;
    const int left = std::min(one.x, other.x);
    const int top = std::min(one.y, other.y);
    const int right = std::max(one.x + one.width, other.x + other.width);
    const int bottom = std::max(one.y + one.height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

// What the recording drew, in whole pixels inside the picture.
cairo_rectangle_int_t inkOf(cairo_surface_t* recording, int width, int height) {
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    const int left = std::clamp(static_cast<int>(std::floor(x)), 0, width);
    const int top = std::clamp(static_cast<int>(std::floor(y)), 0, height);
    const int right = std::clamp(static_cast<int>(std::ceil(x + w)), 0, width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(y + h)), 0, height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

Surface LayerPicture::plainImage(int pixelWidth, int pixelHeight) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
}

LayerPicture::LayerPicture(int pixelWidth, int pixelHeight, ImageMaker makeImage)
    : width_(pixelWidth), height_(pixelHeight), makeImage_(std::move(makeImage)) {}

bool LayerPicture::update(const std::function<void(cairo_t*)>& paint) {
    const cairo_rectangle_t bounds = {0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    const Surface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds));
    cairo_t* cr = cairo_create(recording.get());
    paint(cr);
    cairo_destroy(cr);
    const auto ink = inkOf(recording.get(), width_, height_);
    if (isEmpty(ink) && isEmpty(ink_)) return false;

    // Outside both inks the old and the new picture are both clear.
    const auto area = united(ink, ink_);
    if (!picture_) picture_ = makeImage_(width_, height_);
    const auto before = checksum(picture_.get(), area);
    // Painted again rather than replayed: a replay would first draw the recording into an image
    // of its own, as large as the area.
    cr = cairo_create(picture_.get());
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture_.get());
    ink_ = ink;
    return checksum(picture_.get(), area) != before;
}

void LayerPicture::paintOnto(cairo_t* cr) const {
    if (!picture_ || isEmpty(ink_)) return;
    // Only where there is ink: the rest is clear, and the X server would blend it all the same
    // each time the page beneath draws a frame.
    cairo_save(cr);
    cairo_rectangle(cr, ink_.x, ink_.y, ink_.width, ink_.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture_.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::uint64_t LayerPicture::checksum(cairo_surface_t* image, const cairo_rectangle_int_t& area) {
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto rowBytes = static_cast<std::size_t>(area.width) * 4;
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint64_t word) { hash = (hash ^ word) * 1099511628211ull; };
    for (int row = area.y; row < area.y + area.height; ++row) {
        const unsigned char* at = data + static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(area.x) * 4;
        std::size_t byte = 0;
        // Eight bytes a step: a whole window's area is summed in a fraction of a millisecond.
        for (; byte + 8 <= rowBytes; byte += 8) {
            std::uint64_t word;
            std::memcpy(&word, at + byte, 8);
            mix(word);
        }
        if (byte < rowBytes) {
            std::uint32_t pixel;
            std::memcpy(&pixel, at + byte, 4);
            mix(pixel);
        }
    }
    return hash;
}

}  // namespace desktop
