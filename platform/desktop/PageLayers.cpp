#include "platform/desktop/PageLayers.h"

#include <algorithm>

#include "platform/desktop/ViewGeometry.h"
#include "platform/desktop/WebKitWebViewBackend.h"
#include "platform/web/WebView.h"

namespace desktop {

PageLayers::PageLayers(GtkFixed* lower, GtkFixed* upper, const DisplayMapping& mapping, int scale)
    : lowerLayer_(lower), upperLayer_(upper), mapping_(mapping), scale_(scale), upperArea_(cairo_region_create()) {}

void PageLayers::place(ui::View* root) {
    std::vector<Placement> found;
    if (root) collect(*root, found);
    lower_.clear();
    upper_.clear();
    upperArea_.reset(cairo_region_create());
    for (auto& placement : found) {
        if (lower_.empty()) {
            lower_.push_back(placement);
        } else {
            upper_.push_back(placement);
            cairo_region_union_rectangle(upperArea_.get(), &placement.area);
        }
    }
    takeOutOthers(lowerLayer_, lower_);
    takeOutOthers(upperLayer_, upper_);
    for (const auto& placement : lower_) put(lowerLayer_, placement);
    for (const auto& placement : upper_) put(upperLayer_, placement);
}

bool PageLayers::allocated() const {
    const auto isAllocated = [](const Placement& placement) {
        if (placement.view.expired()) return true;
        GtkAllocation allocation;
        gtk_widget_get_allocation(placement.widget, &allocation);
        return allocation.x == placement.area.x && allocation.y == placement.area.y &&
               allocation.width == std::max(1, placement.area.width) &&
               allocation.height == std::max(1, placement.area.height);
    };
    return std::all_of(lower_.begin(), lower_.end(), isAllocated) &&
           std::all_of(upper_.begin(), upper_.end(), isAllocated);
}

void PageLayers::collect(ui::View& view, std::vector<Placement>& found) const {
    if (view.isHidden() || view.alpha() <= 0) return;
    if (auto* webView = dynamic_cast<web::WebView*>(&view)) {
        if (auto* engine = dynamic_cast<WebKitWebViewBackend*>(&webView->backend())) {
            engine->followBackgroundColor();
            const auto box = mapping_.toDisplay(ViewGeometry::boxInRoot(view));
            found.push_back({std::static_pointer_cast<web::WebView>(view.shared_from_this()), engine->widget(),
                             ViewGeometry::pixels(box, scale_), ViewGeometry::opacity(view)});
        }
        return;
    }
    for (const auto& subview : view.subviews()) collect(*subview, found);
}

void PageLayers::put(GtkFixed* layer, const Placement& placement) {
    GtkWidget* widget = placement.widget;
    GtkWidget* parent = gtk_widget_get_parent(widget);
    if (parent != GTK_WIDGET(layer)) {
        g_object_ref(widget);
        if (parent) gtk_container_remove(GTK_CONTAINER(parent), widget);
        gtk_fixed_put(layer, widget, placement.area.x, placement.area.y);
        g_object_unref(widget);
    } else {
        gtk_fixed_move(layer, widget, placement.area.x, placement.area.y);
    }
    gtk_widget_set_size_request(widget, std::max(1, placement.area.width), std::max(1, placement.area.height));
    gtk_widget_set_opacity(widget, placement.opacity);
    gtk_widget_show(widget);
}

void PageLayers::takeOutOthers(GtkFixed* layer, const std::vector<Placement>& kept) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(layer));
    for (GList* child = children; child; child = child->next) {
        auto* widget = static_cast<GtkWidget*>(child->data);
        const bool stays = std::any_of(kept.begin(), kept.end(),
                                       [&](const Placement& placement) { return placement.widget == widget; });
        if (!stays) gtk_container_remove(GTK_CONTAINER(layer), widget);
    }
    g_list_free(children);
}

void PageLayers::paintPages(cairo_t* cr, const std::vector<Placement>& pages) {
    for (const auto& page : pages) {
        auto view = page.view.lock();
        auto* engine = view ? dynamic_cast<WebKitWebViewBackend*>(&view->backend()) : nullptr;
        if (!engine) continue;
        auto snapshot = engine->snapshotSurface();
        if (!snapshot) continue;
        cairo_save(cr);
        cairo_set_source_surface(cr, snapshot.get(), page.area.x, page.area.y);
        cairo_paint_with_alpha(cr, page.opacity);
        cairo_restore(cr);
    }
}

}  // namespace desktop
