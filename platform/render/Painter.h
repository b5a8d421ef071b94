#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/AlertPainter.h"
#include "platform/render/ContentPainter.h"
#include "platform/render/FontBook.h"
#include "platform/render/ImagePainter.h"

namespace ui {
class View;
}

namespace render {

// Draws a view tree, and the application's front alert over it, with cairo and Pango. The
// desktop window paints every frame through `paint`; tests and screenshots write PNG files.
// Pictures and fonts are loaded once and kept for the painter's life, so a frame reads no
// file. Main thread only.
class Painter {
public:
    // `scale` pixels per point: 2 draws a phone screen at twice its size. A scale that is not
    // a positive number is logged and taken as 1.
    explicit Painter(double scale = 1);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    double scale() const { return scale_; }

    // Lays the tree out where it needs it, then draws the root's bounds with their top left at
    // the context's current origin, over what the context holds. The root's own position and
    // transform are not applied: the root is the screen. `alongside` are views that lie where
    // the root lies (presented over it), drawn over it in order, under the front alert. The
    // context's state is left as found.
    void paint(cairo_t* cr, ui::View& root, const std::vector<std::shared_ptr<ui::View>>& alongside = {});
    // As `paint`, but only what is drawn after `floor` (a view of the root or of the views
    // alongside): what a window shows over a view that something else draws, such as a page.
    // The floor itself is left out.
    void paintAbove(cairo_t* cr, ui::View& root, const std::vector<std::shared_ptr<ui::View>>& alongside,
                    const ui::View& floor);
    // Paints the root over a transparent picture of its bounds' size (times the scale) and
    // writes it as a PNG file, whole or not at all. A refusal is logged and returns false.
    bool writePng(ui::View& root, const std::filesystem::path& file);

    // Where the application's front alert lies over the root, for turning clicks into presses.
    // Empty when no alert is shown.
    std::optional<AlertLayout> frontAlertLayout(const ui::View& root);

private:
    void paintView(cairo_t* cr, ui::View& view);
    // In the view's own coordinates.
    void paintInside(cairo_t* cr, ui::View& view);
    void paintBackground(cairo_t* cr, const ui::View& view);
    void paintBorder(cairo_t* cr, const ui::View& view);
    void paintFrontAlert(cairo_t* cr, ui::Size screen);

    // While painting above a floor: the floor, and whether the drawing has come past it.
    bool belowFloor() const { return floor_ && !floorPassed_; }

    double scale_;
    const ui::View* floor_ = nullptr;
    bool floorPassed_ = false;
    FontBook fonts_;
    ImagePainter images_;
    ContentPainter content_{fonts_, images_};
    AlertPainter alerts_{fonts_};
};

}  // namespace render
