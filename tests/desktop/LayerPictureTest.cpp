/*
 * Tests LayerPicture, a 40 x 30 offscreen picture. Its update redraws it with a paint function and
 * reports whether any pixel changed, and its paintOnto draws it onto a window's cairo context.
 * Helpers paint 10 x 10 red squares, read back one pixel after painting onto a clear image, and
 * take the ink extents of what paintOnto records. This checks both the pixels shown and the area
 * touched.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/desktop/LayerPicture.h"

namespace {

using Paint = std::function<void(cairo_t*)>;

Paint square(double x, double y, double red, double alpha = 1) {
    return [=](cairo_t* cr) {
        cairo_set_source_rgba(cr, red, 0, 0, alpha);
        cairo_rectangle(cr, x, y, 10, 10);
        cairo_fill(cr);
    };
}

const Paint kNothing = [](cairo_t*) {};

// The pixel the layer shows at a point, drawn onto a clear window.
std::uint32_t shownAt(const desktop::LayerPicture& picture, int x, int y) {
    // A fresh image surface starts fully transparent, so any non-zero pixel came from paintOnto.
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(window);
    picture.paintOnto(cr);
    cairo_destroy(cr);
    // Flush before reading the raw data; the pixel is one native-endian ARGB32 word at y times the
    // row stride plus 4 bytes per x.
    cairo_surface_flush(window);
    const auto* data = cairo_image_surface_get_data(window);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, data + y * cairo_image_surface_get_stride(window) + x * 4, 4);
    cairo_surface_destroy(window);
    return pixel;
}

TEST(LayerPictureTest, AnUpdateSaysWhetherThePixelsChangedAndTheLayerShowsTheLast) {
    desktop::LayerPicture picture(40, 30);
    EXPECT_FALSE(picture.update(kNothing)) << "empty before and after";
    EXPECT_TRUE(picture.update(square(5, 5, 1)));
    EXPECT_FALSE(picture.update(square(5, 5, 1))) << "the same drawing again";
    EXPECT_NE(shownAt(picture, 8, 8), 0u);

    EXPECT_TRUE(picture.update(square(5, 5, 0.5))) << "another colour in the same place";
    EXPECT_TRUE(picture.update(square(25, 15, 0.5))) << "moved";
    // An update replaces the whole picture rather than drawing over it, so the first square's
    // place reads zero.
    EXPECT_EQ(shownAt(picture, 8, 8), 0u) << "the old place is clear again";
    EXPECT_NE(shownAt(picture, 28, 18), 0u);

    // Changing only the alpha, from 1 to 0.5, still counts as a change.
    EXPECT_TRUE(picture.update(square(25, 15, 0.5, 0.5))) << "only more transparent";
    EXPECT_TRUE(picture.update(kNothing));
    EXPECT_EQ(shownAt(picture, 28, 18), 0u);
    EXPECT_FALSE(picture.update(kNothing));
}

// Where the layer draws onto the window when it is shown.
cairo_rectangle_t drawnArea(const desktop::LayerPicture& picture) {
    const cairo_rectangle_t window = {0, 0, 40, 30};
    // The recording surface is bounded by the window, and its ink extents give the box of what
    // paintOnto actually drew.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &window);
    cairo_t* cr = cairo_create(recording);
    picture.paintOnto(cr);
    cairo_destroy(cr);
    cairo_rectangle_t area{};
    cairo_recording_surface_ink_extents(recording, &area.x, &area.y, &area.width, &area.height);
    cairo_surface_destroy(recording);
    return area;
}

TEST(LayerPictureTest, TheLayerDrawsOnlyWhereItsPictureHasInk) {
    desktop::LayerPicture picture(40, 30);
    picture.update(square(5, 5, 1));
    picture.update(square(25, 15, 1));
    const auto area = drawnArea(picture);
    // Only the second square, (25..35, 15..25), remains after the second update, so the drawn area
    // is its 10 x 10 box and not the whole 40 x 30 layer.
    EXPECT_EQ(area.x, 25);
    EXPECT_EQ(area.y, 15);
    EXPECT_EQ(area.width, 10);
    EXPECT_EQ(area.height, 10);

    picture.update(kNothing);
    EXPECT_EQ(drawnArea(picture).width, 0) << "nothing drawn once the picture is clear";
}

}  // namespace
