/*
 * Draws solid stripes left to right on an ARGB32 surface, writes it as a PNG and loads it back as
 * a ui::Image. widths must hold at least one entry per colour.
 */
#include "tests/render/StripedPicture.h"

#include <cairo.h>

#include <numeric>

std::shared_ptr<ui::Image> writeStripedPicture(const std::filesystem::path& file,
                                               const std::vector<Rgb>& colours,
                                               const std::vector<int>& widths, int height) {
    // The picture is as wide as all widths together: {30} gives 30 pixels, and widths past the
    // last colour stay transparent.
    const int width = std::accumulate(widths.begin(), widths.end(), 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    int left = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        cairo_set_source_rgb(cr, colours[i].red / 255.0, colours[i].green / 255.0,
                             colours[i].blue / 255.0);
        cairo_rectangle(cr, left, 0, widths[i], height);
        cairo_fill(cr);
        left += widths[i];
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    return ui::Image::fromPngFile(file);
}
