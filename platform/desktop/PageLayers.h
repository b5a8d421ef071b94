#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/desktop/CairoHandles.h"
#include "platform/desktop/DisplayMapping.h"
#include "platform/ui/Geometry.h"

namespace ui {
class View;
}
namespace web {
class WebView;
}

namespace desktop {

// Puts the engines of the UI model's web views into the desktop window at their frames: the
// first one shown (the game page) in the lower layer, under the painted native views, and any
// other in the upper layer, over them (a page that a native screen shows on top of itself).
// A page shows only the part that its ancestors which clip to their bounds, and the screen, let
// be seen: the upper layer's window spans just the box around its pages' seen parts and clips
// them (the game page fills the screen). Web views not shown, under a hidden ancestor, wholly
// clipped, or not in the tree, are taken out of the window. GTK is told only what changed since
// the last placing. Main thread only.
class PageLayers {
public:
    PageLayers(GtkFixed* lower, GtkFixed* upper, const DisplayMapping& mapping, int scale);

    // The web views of the tree (none without one).
    void place(ui::View* root);

    // Whether GTK has given every placed page its place and size yet.
    bool allocated() const;

    // Window pixels the upper layer's pages cover.
    const Region& upperArea() const { return upperArea_; }
    // Where the upper layer lies in the window (at least a pixel).
    cairo_rectangle_int_t upperLayerPlace() const;
    // The first of the upper layer's pages in drawing order; empty when there is none.
    std::shared_ptr<web::WebView> lowestUpperPage() const;

    // The placed pages as their engines draw them now; the completion runs once all have
    // answered (from GLib), with a layer's pages bottom up.
    struct Picture {
        cairo_rectangle_int_t area;
        cairo_rectangle_int_t shown;  // the part of the area the window shows
        double opacity;
        Surface surface;
    };
    using Pictures = std::vector<Picture>;
    void drawPages(std::function<void(Pictures lower, Pictures upper)> completion) const;
    // Onto a context in window pixels.
    static void paint(cairo_t* cr, const Pictures& pages);

private:
    struct Placement {
        std::weak_ptr<web::WebView> view;
        GtkWidget* widget;
        cairo_rectangle_int_t area;
        cairo_rectangle_int_t shown;
        double opacity;
        cairo_rectangle_int_t layerOrigin{};  // where its layer lies in the window (x, y)
        // The area in its layer's coordinates.
        cairo_rectangle_int_t inLayer() const {
            return {area.x - layerOrigin.x, area.y - layerOrigin.y, area.width, area.height};
        }
    };

    // `visible` is the part of the display, in points, that the view's ancestors let be seen.
    void collect(ui::View& view, const ui::Rect& visible, std::vector<Placement>& found) const;
    // Puts each page where it should be, telling GTK only what differs from `before`.
    static void placeLayer(GtkFixed* layer, const std::vector<Placement>& before, const std::vector<Placement>& now);
    static void put(GtkFixed* layer, const Placement& placement, const Placement* before);
    static void takeOutOthers(GtkFixed* layer, const std::vector<Placement>& kept);

    GtkFixed* lowerLayer_;
    GtkFixed* upperLayer_;
    DisplayMapping mapping_;
    int scale_;
    std::vector<Placement> lower_;
    std::vector<Placement> upper_;
    Region upperArea_;
    cairo_rectangle_int_t upperExtents_{};
};

}  // namespace desktop
