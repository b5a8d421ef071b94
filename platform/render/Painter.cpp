#include "platform/render/Painter.h"

#include <cmath>
#include <string>
#include <system_error>

#include "platform/foundation/Log.h"
#include "platform/render/CairoDrawingContext.h"
#include "platform/render/Drawing.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"

namespace render {

namespace {

// cairo's limit for an image surface's side.
constexpr double kLargestSide = 32767;

// From the superview's coordinates into the view's: its centre, turned, then its bounds.
void moveInto(cairo_t* cr, const ui::View& view) {
    const ui::Point centre = view.center();
    cairo_translate(cr, centre.x, centre.y);
    if (!view.transform().isIdentity()) cairo_rotate(cr, view.transform().angle());
    cairo_translate(cr, -view.bounds().midX(), -view.bounds().midY());
}

bool isVisible(const ui::View& view) {
    return !view.isHidden() && view.alpha() > 0;
}

}  // namespace

Painter::Painter(double scale) : scale_(scale) {
    // A scale of zero would leave the caller's cairo context broken for good.
    if (!(scale_ > 0 && std::isfinite(scale_))) {
        ns::log("painter: scale " + std::to_string(scale) + " refused, painting at 1");
        scale_ = 1;
    }
}

void Painter::paint(cairo_t* cr, ui::View& root, const std::vector<std::shared_ptr<ui::View>>& alongside) {
    cairo_save(cr);
    cairo_scale(cr, scale_, scale_);
    const auto paintAtOrigin = [&](ui::View& view) {
        view.layoutIfNeeded();
        cairo_save(cr);
        cairo_translate(cr, -view.bounds().x(), -view.bounds().y());
        if (isVisible(view)) paintInside(cr, view);
        cairo_restore(cr);
    };
    paintAtOrigin(root);
    for (const auto& view : alongside) paintAtOrigin(*view);
    paintFrontAlert(cr, root.bounds().size);
    cairo_restore(cr);
}

void Painter::paintAbove(cairo_t* cr, ui::View& root, const std::vector<std::shared_ptr<ui::View>>& alongside,
                         const ui::View& floor) {
    floor_ = &floor;
    floorPassed_ = false;
    paint(cr, root, alongside);
    floor_ = nullptr;
}

void Painter::paintView(cairo_t* cr, ui::View& view) {
    if (!isVisible(view)) return;
    cairo_save(cr);
    moveInto(cr, view);
    if (&view == floor_) {
        // What the floor draws is not ours to draw, but its border lies over it.
        floorPassed_ = true;
        paintBorder(cr, view);
    } else {
        paintInside(cr, view);
    }
    cairo_restore(cr);
}

void Painter::paintInside(cairo_t* cr, ui::View& view) {
    // Under the floor only the floor's ancestors count, and of them only what follows it.
    if (belowFloor() && !floor_->isDescendantOf(view)) return;
    // A translucent view is drawn whole first, so its parts do not show through each other.
    const bool translucent = view.alpha() < 1;
    if (translucent) cairo_push_group(cr);
    if (!belowFloor()) paintBackground(cr, view);

    cairo_save(cr);
    if (view.clipsToBounds()) {
        addRoundedRect(cr, view.bounds(), view.cornerRadius());
        cairo_clip(cr);
    }
    if (!belowFloor()) {
        content_.paint(cr, view);
        CairoDrawingContext context(cr, fonts_);
        view.draw(context);
    }
    const auto subviews = view.subviews();  // a view's drawing may change the list
    for (const auto& subview : subviews) paintView(cr, *subview);
    cairo_restore(cr);

    paintBorder(cr, view);
    if (translucent) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, view.alpha());
    }
}

void Painter::paintBackground(cairo_t* cr, const ui::View& view) {
    const auto& color = view.backgroundColor();
    if (!color || (!color->pattern() && color->alpha() <= 0)) return;
    addRoundedRect(cr, view.bounds(), view.cornerRadius());
    if (color->pattern()) {
        images_.fillTiled(cr, *color->pattern());
        cairo_new_path(cr);
        return;
    }
    setSourceColor(cr, *color);
    cairo_fill(cr);
}

void Painter::paintBorder(cairo_t* cr, const ui::View& view) {
    const double width = view.borderWidth();
    if (width <= 0) return;
    // The border lies inside the bounds, drawn over the subviews.
    const ui::Rect& bounds = view.bounds();
    addRoundedRect(cr,
                   ui::Rect(bounds.x() + width / 2, bounds.y() + width / 2, bounds.width() - width,
                            bounds.height() - width),
                   view.cornerRadius() - width / 2);
    setSourceColor(cr, view.borderColor());
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Painter::paintFrontAlert(cairo_t* cr, ui::Size screen) {
    // Only the front alert is seen; the ones behind it wait their turn.
    if (auto alert = ui::Application::shared().topAlert()) alerts_.paint(cr, *alert, screen);
}

std::optional<AlertLayout> Painter::frontAlertLayout(const ui::View& root) {
    auto alert = ui::Application::shared().topAlert();
    if (!alert) return std::nullopt;
    return alerts_.layout(*alert, root.bounds().size);
}

bool Painter::writePng(ui::View& root, const std::filesystem::path& file) {
    const double width = std::ceil(root.bounds().width() * scale_);
    const double height = std::ceil(root.bounds().height() * scale_);
    if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)) {
        ns::log("painter: no picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels for " + file.string());
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surface);
    paint(cr, root);
    cairo_destroy(cr);

    // Written aside and moved into place, so a failed write leaves no half a file.
    std::filesystem::path partial = file;
    partial += ".partial";
    const cairo_status_t status = cairo_surface_write_to_png(surface, partial.c_str());
    cairo_surface_destroy(surface);
    std::string failure;
    if (status != CAIRO_STATUS_SUCCESS) {
        failure = cairo_status_to_string(status);
    } else {
        std::error_code error;
        std::filesystem::rename(partial, file, error);
        if (error) failure = error.message();
    }
    if (!failure.empty()) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        ns::log("painter: cannot write " + file.string() + ": " + failure);
        return false;
    }
    return true;
}

}  // namespace render
