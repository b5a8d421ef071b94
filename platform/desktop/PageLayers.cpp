/*
 * Places the engine widget of each shown web view into one of two GtkFixed layers and keeps GTK in
 * step with the model. place walks the view tree through collect, which narrows the visible
 * rectangle at each clipping ancestor and records a Placement in window pixels for each web view;
 * the first one found goes to the lower layer, the rest to the upper. The new placements are
 * compared with the previous ones (lower_, upper_), so put and takeOutOthers make only the GTK
 * calls that differ. drawPages gathers a snapshot from each placed engine, and paint draws those
 * pictures clipped to their shown parts.
 */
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
    // The display rectangle in points is the first visible area; with no root nothing is found,
    // and pages placed before are taken out.
    if (root) collect(*root, ui::Rect({0, 0}, mapping_.displaySize()), found);
    std::vector<Placement> lower;
    std::vector<Placement> upper;
    upperArea_.reset(cairo_region_create());
    // found is in depth-first tree order, so the lower layer gets the first web view met and every
    // later one goes up.
    for (auto& placement : found) {
        if (lower.empty()) {
            lower.push_back(placement);
        } else {
            upper.push_back(placement);
            // Only the upper pages' shown rectangles make up upperArea_; the lower page is never
            // part of it.
            cairo_region_union_rectangle(upperArea_.get(), &placement.shown);
        }
    }
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(upperArea_.get(), &extents);
    // A resize is queued only when the box changed, so GTK asks upperLayerPlace again only then.
    if (extents.x != upperExtents_.x || extents.y != upperExtents_.y || extents.width != upperExtents_.width ||
        extents.height != upperExtents_.height) {
        upperExtents_ = extents;
        // The upper layer's window spans just its pages' seen parts: it clips them.
        gtk_widget_queue_resize(GTK_WIDGET(upperLayer_));
    }
    // Upper pages are placed relative to the layer's own window; e.g. a page at x=100 under
    // extents x=120 sits at x=-20, and the layer's window clips that part. Lower pages keep origin
    // 0, 0, the window's.
    for (auto& placement : upper) placement.layerOrigin = {extents.x, extents.y, 0, 0};
    // Compared against lower_ and upper_ before they are replaced, so each layer sees its previous
    // state.
    placeLayer(lowerLayer_, lower_, lower);
    placeLayer(upperLayer_, upper_, upper);
    lower_ = std::move(lower);
    upper_ = std::move(upper);
}

cairo_rectangle_int_t PageLayers::upperLayerPlace() const {
    // Each side is kept at least 1 even when there are no upper pages.
    return {upperExtents_.x, upperExtents_.y, std::max(1, upperExtents_.width), std::max(1, upperExtents_.height)};
}

void PageLayers::placeLayer(GtkFixed* layer, const std::vector<Placement>& before, const std::vector<Placement>& now) {
    const auto sameWidget = [](GtkWidget* widget) {
        return [widget](const Placement& placement) { return placement.widget == widget; };
    };
    // Widgets are removed only when the count differs or an earlier widget is missing now; the
    // same set in any order needs no removal.
    if (before.size() != now.size() ||
        !std::all_of(before.begin(), before.end(),
                     [&](const Placement& old) { return std::any_of(now.begin(), now.end(), sameWidget(old.widget)); })) {
        takeOutOthers(layer, now);
    }
    for (const auto& placement : now) {
        // Matched by widget rather than by index, so a page that moved in the order is diffed
        // against its own earlier state.
        const auto old = std::find_if(before.begin(), before.end(), sameWidget(placement.widget));
        put(layer, placement, old == before.end() ? nullptr : &*old);
    }
}

std::shared_ptr<web::WebView> PageLayers::lowestUpperPage() const {
    // Null both when the layer is empty and when that view no longer exists.
    return upper_.empty() ? nullptr : upper_.front().view.lock();
}

bool PageLayers::allocated() const {
    const auto isAllocated = [](const Placement& placement) {
        // A view that no longer exists counts as placed, so it cannot hold up the answer.
        if (placement.view.expired()) return true;
        GtkAllocation allocation;
        gtk_widget_get_allocation(placement.widget, &allocation);
        const auto area = placement.inLayer();
        // Compared with the same at-least-1 sizes put requests, else a page of zero width would
        // never count as allocated.
        return allocation.x == area.x && allocation.y == area.y && allocation.width == std::max(1, area.width) &&
               allocation.height == std::max(1, area.height);
    };
    return std::all_of(lower_.begin(), lower_.end(), isAllocated) &&
           std::all_of(upper_.begin(), upper_.end(), isAllocated);
}

void PageLayers::collect(ui::View& view, const ui::Rect& visible, std::vector<Placement>& found) const {
    // Hidden or fully transparent views are skipped along with their subtree, so their pages end
    // up taken out.
    if (view.isHidden() || view.alpha() <= 0) return;
    const auto box = mapping_.toDisplay(ViewGeometry::boxInRoot(view));
    // A view that does not clip passes its parent's visible area down unchanged.
    const auto seen = view.clipsToBounds() ? ViewGeometry::intersection(visible, box) : visible;
    if (!seen) return;
    if (auto* webView = dynamic_cast<web::WebView*>(&view)) {
        // A web view whose backend is not the WebKit one is left out of the window.
        auto* engine = dynamic_cast<WebKitWebViewBackend*>(&webView->backend());
        const auto shown = ViewGeometry::intersection(*seen, box);
        if (!engine || !shown) return;
        const auto area = ViewGeometry::pixels(box, scale_);
        const auto shownPixels = ViewGeometry::pixels(*shown, scale_);
        // A sliver that is empty in pixels at this scale is dropped, like a wholly clipped page.
        if (shownPixels.width <= 0 || shownPixels.height <= 0) return;
        engine->followBackgroundColor();
        found.push_back({std::static_pointer_cast<web::WebView>(view.shared_from_this()), engine->widget(), area,
                         shownPixels, ViewGeometry::opacity(view)});
        // A web view's own subviews are not walked for further pages.
        return;
    }
    for (const auto& subview : view.subviews()) collect(*subview, *seen, found);
}

void PageLayers::put(GtkFixed* layer, const Placement& placement, const Placement* before) {
    GtkWidget* widget = placement.widget;
    GtkWidget* parent = gtk_widget_get_parent(widget);
    const auto area = placement.inLayer();
    // moved compares layer coordinates, so a change of the upper layer's origin alone also moves
    // the widget.
    const bool moved = !before || before->inLayer().x != area.x || before->inLayer().y != area.y;
    const bool resized = !before || before->area.width != area.width || before->area.height != area.height;
    // The widget is held with a reference across the removal from its old parent (e.g. the other
    // layer), so taking it out does not free it before it is put back.
    if (parent != GTK_WIDGET(layer)) {
        g_object_ref(widget);
        if (parent) gtk_container_remove(GTK_CONTAINER(parent), widget);
        gtk_fixed_put(layer, widget, area.x, area.y);
        g_object_unref(widget);
    } else if (moved) {
        gtk_fixed_move(layer, widget, area.x, area.y);
    }
    // Sizes are requested at least 1 pixel wide and high.
    if (resized) gtk_widget_set_size_request(widget, std::max(1, area.width), std::max(1, area.height));
    if (!before || before->opacity != placement.opacity) gtk_widget_set_opacity(widget, placement.opacity);
    if (!gtk_widget_get_visible(widget)) gtk_widget_show(widget);
}

void PageLayers::takeOutOthers(GtkFixed* layer, const std::vector<Placement>& kept) {
    // GTK hands back a copied list, so removing children while walking it does not disturb the
    // walk; it is freed below.
    GList* children = gtk_container_get_children(GTK_CONTAINER(layer));
    for (GList* child = children; child; child = child->next) {
        auto* widget = static_cast<GtkWidget*>(child->data);
        const bool stays = std::any_of(kept.begin(), kept.end(),
                                       [&](const Placement& placement) { return placement.widget == widget; });
        if (!stays) gtk_container_remove(GTK_CONTAINER(layer), widget);
    }
    g_list_free(children);
}

void PageLayers::drawPages(std::function<void(Pictures lower, Pictures upper)> completion) const {
    struct Drawing {
        Pictures lower;
        Pictures upper;
        // Example: two pages that answer later take waiting 1 → 3, their answers bring it to 1,
        // and the final call below reaches 0. With no pages the completion runs at once with empty
        // lists.
        int waiting = 1;  // one for the asking, so answers given at once cannot finish early
        std::function<void(Pictures, Pictures)> completion;
        void answered() {
            if (--waiting == 0) completion(std::move(lower), std::move(upper));
        }
    };
    auto drawing = std::make_shared<Drawing>();
    drawing->completion = std::move(completion);
    // The pointer to member picks which list fills; the index is taken before the push, so each
    // callback writes its own slot however many follow.
    const auto ask = [&](const std::vector<Placement>& placements, Pictures Drawing::*pictures) {
        for (const auto& placement : placements) {
            auto view = placement.view.lock();
            auto* engine = view ? dynamic_cast<WebKitWebViewBackend*>(&view->backend()) : nullptr;
            // Pages whose view or engine is gone are skipped, so a list can be shorter than its
            // layer's placements.
            if (!engine) continue;
            auto& list = (*drawing).*pictures;
            const auto index = list.size();
            list.push_back({placement.area, placement.shown, placement.opacity, nullptr});
            ++drawing->waiting;
            // The callback holds the shared Drawing, so it lives until the last answer even after
            // drawPages returns.
            engine->snapshotSurface([drawing, pictures, index](Surface surface) {
                ((*drawing).*pictures)[index].surface = std::move(surface);
                drawing->answered();
            });
        }
    };
    ask(lower_, &Drawing::lower);
    ask(upper_, &Drawing::upper);
    // Drops the asking's own count; the completion runs here if every engine has already answered.
    drawing->answered();
}

void PageLayers::paint(cairo_t* cr, const Pictures& pages) {
    for (const auto& page : pages) {
        // A page with no snapshot surface is left unpainted rather than ending the loop.
        if (!page.surface) continue;
        // Save and restore keep each page's clip from narrowing the pages drawn after it.
        cairo_save(cr);
        cairo_rectangle(cr, page.shown.x, page.shown.y, page.shown.width, page.shown.height);
        cairo_clip(cr);
        // The surface is laid at the page's full area while the clip limits it to the shown part.
        cairo_set_source_surface(cr, page.surface.get(), page.area.x, page.area.y);
        cairo_paint_with_alpha(cr, page.opacity);
        cairo_restore(cr);
    }
}

}  // namespace desktop
