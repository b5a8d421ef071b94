#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace testing_support {

// A PNG image read back, for looking at its pixels.
class DecodedPng {
public:
    explicit DecodedPng(const std::string& bytes);
    explicit DecodedPng(const std::filesystem::path& file);
    ~DecodedPng();
    DecodedPng(const DecodedPng&) = delete;
    DecodedPng& operator=(const DecodedPng&) = delete;

    int width() const;
    int height() const;
    // 0xAARRGGBB; opaque pixels read as their colour.
    std::uint32_t pixel(int x, int y) const;

private:
    cairo_surface_t* surface_;
};

}  // namespace testing_support
