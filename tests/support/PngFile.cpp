/*
 * Creates a transparent ARGB32 cairo surface of the given size and saves it as a PNG. The surface
 * is destroyed before the gtest assertion, so it is freed even when the assertion fails and
 * returns early.
 */
#include "tests/support/PngFile.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace testing_support {

void writePng(const std::filesystem::path& file, int width, int height) {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    ASSERT_EQ(status, CAIRO_STATUS_SUCCESS) << "cannot write " << file;
}

}  // namespace testing_support
