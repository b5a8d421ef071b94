/*
 * Computes where clicks should go to native views rather than to web pages. It walks the view tree
 * in drawing order and builds a cairo region of page area: each web view's clipped box is added to
 * it, and every later visible, interactive view's box is cut out of it. The result is the whole
 * display minus that region, in window pixels.
 */
#include "platform/desktop/InputRegion.h"

#include "platform/desktop/ViewGeometry.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"

namespace desktop {

namespace {

constexpr double kMinimumAlpha = 0.01;  // as hit-testing counts a view transparent

struct Walk {
    const DisplayMapping& mapping;
    int scale;
    cairo_region_t* pages;
};

// In drawing order, so every view met after a page lies above it.
void visit(const ui::View& view, const ui::Rect& clip, Walk& walk) {
    // Hidden, nearly transparent or non-interactive views, together with all their subviews,
    // neither add to the pages nor cut them.
    if (view.isHidden() || view.alpha() < kMinimumAlpha || !view.isUserInteractionEnabled()) return;
    const auto box = ViewGeometry::intersection(ViewGeometry::boxInRoot(view), clip);
    if (!box) return;
    const auto area = ViewGeometry::pixels(walk.mapping.toDisplay(*box), walk.scale);
    // A web view's subviews are not visited, because its page takes every click inside its box.
    if (dynamic_cast<const web::WebView*>(&view)) {
        cairo_region_union_rectangle(walk.pages, &area);
        return;
    }
    cairo_region_subtract_rectangle(walk.pages, &area);
    // Each subview is clipped to its parent's box, so a child that sticks out of its parent counts
    // only inside it.
    for (const auto& subview : view.subviews()) visit(*subview, *box, walk);
}

}  // namespace

Region InputRegion::nativeArea(const ui::View& root, const DisplayMapping& mapping, int scale) {
    Region pages(cairo_region_create());
    Walk walk{mapping, scale, pages.get()};
    visit(root, ViewGeometry::boxInRoot(root), walk);
    const auto display = mapping.displaySize();
    const auto whole = ViewGeometry::pixels(ui::Rect(0, 0, display.width, display.height), scale);
    Region native(cairo_region_create_rectangle(&whole));
    cairo_region_subtract(native.get(), pages.get());
    return native;
}

}  // namespace desktop
