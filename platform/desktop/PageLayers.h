#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "platform/desktop/CairoHandles.h"
#include "platform/desktop/DisplayMapping.h"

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
// Web views not shown, or not in the tree, are taken out of the window. Main thread only.
class PageLayers {
public:
    PageLayers(GtkFixed* lower, GtkFixed* upper, const DisplayMapping& mapping, int scale);

    // The web views of the tree (none without one).
    void place(ui::View* root);

    // Whether GTK has given every placed page its place and size yet.
    bool allocated() const;

    // Window pixels the upper layer's pages cover.
    const Region& upperArea() const { return upperArea_; }

    // The placed pages of a layer as they are drawn now, onto a context in window pixels.
    void paintLower(cairo_t* cr) const { paintPages(cr, lower_); }
    void paintUpper(cairo_t* cr) const { paintPages(cr, upper_); }

private:
    struct Placement {
        std::weak_ptr<web::WebView> view;
        GtkWidget* widget;
        cairo_rectangle_int_t area;
        double opacity;
    };

    void collect(ui::View& view, std::vector<Placement>& found) const;
    static void put(GtkFixed* layer, const Placement& placement);
    static void takeOutOthers(GtkFixed* layer, const std::vector<Placement>& kept);
    static void paintPages(cairo_t* cr, const std::vector<Placement>& pages);

    GtkFixed* lowerLayer_;
    GtkFixed* upperLayer_;
    DisplayMapping mapping_;
    int scale_;
    std::vector<Placement> lower_;
    std::vector<Placement> upper_;
    Region upperArea_;
};

}  // namespace desktop
