/*
 * Decodes a PNG, from bytes in memory or from a file, into a cairo image surface that the object
 * owns and destroys, and reads single pixels from it. Decoding from memory feeds cairo through
 * readBytes, which hands out the string piece by piece.
 */
#include "tests/desktop/DecodedPng.h"

#include <cstring>

namespace testing_support {

namespace {

struct Reading {
    const std::string& bytes;
    std::size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto& reading = *static_cast<Reading*>(closure);
    // at never passes the size, because it only advances by a length just checked, so the
    // subtraction cannot wrap; a request beyond the end fails with a read error.
    if (reading.bytes.size() - reading.at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reading.bytes.data() + reading.at, length);
    reading.at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

DecodedPng::DecodedPng(const std::string& bytes) {
    Reading reading{bytes};
    surface_ = cairo_image_surface_create_from_png_stream(readBytes, &reading);
    // cairo requires a flush before the surface's data is read directly, as pixel does.
    cairo_surface_flush(surface_);
}

DecodedPng::DecodedPng(const std::filesystem::path& file)
    : surface_(cairo_image_surface_create_from_png(file.c_str())) {
    cairo_surface_flush(surface_);
}

DecodedPng::~DecodedPng() { cairo_surface_destroy(surface_); }

int DecodedPng::width() const { return cairo_image_surface_get_width(surface_); }

int DecodedPng::height() const { return cairo_image_surface_get_height(surface_); }

std::uint32_t DecodedPng::pixel(int x, int y) const {
    // Points off the picture read as 0, transparent black.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t value;
    // cairo keeps each pixel as one native-endian 32-bit word, so copying it whole gives
    // 0xAARRGGBB; ARGB32 data is premultiplied, which is why only opaque pixels read as their
    // plain colour.
    std::memcpy(&value, row + x * 4, sizeof value);
    // RGB24 leaves the top byte undefined; such a picture has no transparency.
    if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24) value |= 0xff000000u;
    return value;
}

}  // namespace testing_support
