/*
 * Shows the app's native views and web pages in a GTK window. A GtkOverlay stacks a lower page
 * layer, a drawing area for native views, an upper page layer, and a drawing area for what lies
 * above the upper pages. Model changes schedule a sync at most once a frame. A sync rotates and
 * lays out the key window, places the pages, reshapes each layer's input area, and repaints the
 * two native pictures only when the painted model changed. Mouse and scroll events become screen
 * points handed to the pointer on the main run loop, and compose stacks page and native pictures
 * into one surface for screenshots.
 */
#include "platform/desktop/Stage.h"

#include <malloc.h>

#include <cmath>
#include <vector>

#include "platform/desktop/Autorotation.h"
#include "platform/desktop/ClipboardPaste.h"
#include "platform/desktop/InputRegion.h"
#include "platform/desktop/MainContext.h"
#include "platform/desktop/PngBytes.h"
#include "platform/desktop/ViewGeometry.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimingMarks.h"
#include "platform/render/PictureCache.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace desktop {

namespace {

// The longest wait for GTK to allocate the pages before a composed picture goes ahead anyway.
constexpr double kAllocationBoundSeconds = 2;

std::shared_ptr<ui::Window> shownKeyWindow() {
    auto window = ui::Application::shared().keyWindow();
    // A hidden key window counts as none, so nothing is painted for it or sent to it.
    return window && !window->isHidden() ? window : nullptr;
}

// A turning spinner, or a field whose insertion point blinks.
bool movesByItself(const ui::View& view) {
    // An invisible branch cannot move on screen, so its whole subtree is skipped.
    if (view.isHidden() || view.alpha() <= 0) return false;
    if (auto* spinner = dynamic_cast<const ui::ActivityIndicatorView*>(&view); spinner && spinner->isAnimating()) {
        return true;
    }
    if (auto* field = dynamic_cast<const ui::TextField*>(&view); field && field->isEditing()) return true;
    for (const auto& subview : view.subviews()) {
        if (movesByItself(*subview)) return true;
    }
    return false;
}

// The pages are drawn by their engines, which follow the web views' background colours
// themselves; while the painter draws the native views, the web views are left out (hiding a
// view tells nobody, and they are shown again at once).
class PagesLeftOut {
public:
    // `kept` stays shown: the painter leaves it out itself.
    explicit PagesLeftOut(ui::View& root, const ui::View* kept = nullptr) : kept_(kept) { collect(root); }
    ~PagesLeftOut() {
        // Shows again every page that collect hid, once the painting in this scope is done.
        for (const auto& page : pages_) page->setHidden(false);
    }
    PagesLeftOut(const PagesLeftOut&) = delete;
    PagesLeftOut& operator=(const PagesLeftOut&) = delete;

private:
    void collect(ui::View& view) {
        // A hidden branch is left alone, so the destructor never shows a view that was already
        // hidden. The kept view and everything under it stay as they are.
        if (view.isHidden() || &view == kept_) return;
        if (dynamic_cast<web::WebView*>(&view)) {
            view.setHidden(true);
            // Held so the destructor can show it again; a page's own subviews are not searched.
            pages_.push_back(view.shared_from_this());
            return;
        }
        for (const auto& subview : view.subviews()) collect(*subview);
    }

    const ui::View* kept_;
    std::vector<std::shared_ptr<ui::View>> pages_;
};

// A page gets its place when GTK next lays the window out; this often the stage looks.
constexpr guint kAllocationPollMilliseconds = 10;
// How long the decoded pictures outlive the last repaint.
constexpr guint kPicturesKeptMilliseconds = 2000;

}  // namespace

Stage::Stage(GtkWindow* window, const DeviceProfile& profile)
    : profile_(profile),
      mapping_(profile.mapping()),
      pixelWidth_(static_cast<int>(std::lround(profile.windowPixels().width))),
      pixelHeight_(static_cast<int>(std::lround(profile.windowPixels().height))),
      overlay_(gtk_overlay_new()),
      lowerPages_(gtk_fixed_new()),
      nativeLayer_(nullptr),
      upperPages_(gtk_fixed_new()),
      overLayer_(nullptr),
      pages_(GTK_FIXED(lowerPages_), GTK_FIXED(upperPages_), mapping_, profile.scale()),
      keys_(window),
      nativePicture_(pixelWidth_, pixelHeight_, imagesFor(nativeLayer_)),
      overPicture_(pixelWidth_, pixelHeight_, imagesFor(overLayer_)) {
    // The overlay asks for the device window's size in pixels.
    gtk_widget_set_size_request(overlay_, pixelWidth_, pixelHeight_);
    gtk_container_add(GTK_CONTAINER(overlay_), lowerPages_);
    // Stacking follows call order: the lower pages as the base child, then the native layer, then
    // the upper pages, and the over layer on top.
    nativeLayer_ = addDrawingLayer(overlay_);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), upperPages_);
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay_), upperPages_, TRUE);
    // Lets the upper pages take the place PageLayers chooses rather than the overlay's whole area.
    g_signal_connect(overlay_, "get-child-position", G_CALLBACK(placeOverlayChild), this);
    overLayer_ = addDrawingLayer(overlay_);
    gtk_container_add(GTK_CONTAINER(window), overlay_);

    // Where no page or view covers it, the device's screen is black.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "window { background-color: #000000; }", -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);

    // Every model change noted through the main context, such as a run loop dispatch, asks for a
    // sync. The first sync is scheduled at once.
    MainContext::setChangeObserver([this] { scheduleSync(); });
    scheduleSync();
}

Stage::~Stage() {
    // Cleared first so no later change schedules a sync on a destroyed stage. Pending GLib sources
    // and signal handlers that carry this pointer are removed as well.
    MainContext::setChangeObserver({});
    pages_.place(nullptr);
    if (syncSource_) g_source_remove(syncSource_);
    if (frameSource_) g_source_remove(frameSource_);
    if (pictureRelease_) g_source_remove(pictureRelease_);
    g_signal_handlers_disconnect_by_data(overlay_, this);
    g_signal_handlers_disconnect_by_data(nativeLayer_, this);
    g_signal_handlers_disconnect_by_data(overLayer_, this);
}

GtkWidget* Stage::addDrawingLayer(GtkWidget* overlay) {
    GtkWidget* layer = gtk_drawing_area_new();
    gtk_widget_add_events(layer, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK |
                                     GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
    g_signal_connect(layer, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(layer, "button-press-event", G_CALLBACK(onPress), this);
    g_signal_connect(layer, "button-release-event", G_CALLBACK(onRelease), this);
    g_signal_connect(layer, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(layer, "scroll-event", G_CALLBACK(onScroll), this);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), layer);
    // The layer's own input shape decides where it takes clicks; elsewhere they fall through.
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), layer, TRUE);
    return layer;
}

LayerPicture::ImageMaker Stage::imagesFor(GtkWidget* const& layer) {
    // The layer is made after its picture; the picture's image, once the layer has ink.
    return [&layer](int pixelWidth, int pixelHeight) {
        // Made for the window, the picture lies in memory the X server shares, and drawing it
        // sends it there without another copy of the same size.
        GdkWindow* window = gtk_widget_get_window(layer);
        // A layer not yet realised has no GdkWindow, so a plain image is made instead.
        if (!window) return LayerPicture::plainImage(pixelWidth, pixelHeight);
        return Surface(gdk_window_create_similar_image_surface(window, CAIRO_FORMAT_ARGB32,
                                                               pixelWidth, pixelHeight, 1));
    };
}

gboolean Stage::placeOverlayChild(GtkOverlay*, GtkWidget* child, GdkRectangle* allocation, gpointer self) {
    auto& stage = *static_cast<Stage*>(self);
    // FALSE leaves every other child to the overlay's own placement.
    if (child != stage.upperPages_) return FALSE;
    *allocation = stage.pages_.upperLayerPlace();
    return TRUE;
}

void Stage::scheduleSync() {
    // Only one sync is pending at a time; changes before it runs are covered by it.
    if (syncSource_) return;
    // Before GTK lays out and draws the next frame, and at most once a frame: a burst of page
    // commands would otherwise paint the native views once a command while a screen is up.
    const gint64 due = lastSync_ + gint64{kFrameMilliseconds} * 1000;
    const gint64 now = g_get_monotonic_time();
    if (now >= due) {
        syncSource_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE + 10, runScheduledSync, this, nullptr);
    } else {
        // Microseconds are rounded up to whole milliseconds, so 4,500 microseconds left waits 5 ms
        // and the sync never runs before a frame has passed.
        syncSource_ = g_timeout_add_full(G_PRIORITY_HIGH_IDLE + 10, static_cast<guint>((due - now + 999) / 1000),
                                         runScheduledSync, this, nullptr);
    }
}

gboolean Stage::runScheduledSync(gpointer self) {
    auto& stage = *static_cast<Stage*>(self);
    // Cleared before sync, so a change noted during the sync schedules a fresh one instead of
    // being dropped.
    stage.syncSource_ = 0;
    stage.sync();
    return G_SOURCE_REMOVE;
}

gboolean Stage::nextFrame(gpointer self) {
    auto& stage = *static_cast<Stage*>(self);
    // A frame tick only asks for a sync; whether anything is repainted stays with sync's own
    // check.
    stage.frameSource_ = 0;
    stage.scheduleSync();
    return G_SOURCE_REMOVE;
}

void Stage::sync() {
    // Recorded at the start, so the next sync is spaced a frame from this one's start.
    lastSync_ = g_get_monotonic_time();
    auto window = shownKeyWindow();
    if (window) {
        // Rotation and layout come first, because placing pages, shaping input and repainting all
        // read the laid-out geometry.
        Autorotation::apply(*window);
        window->layoutIfNeeded();
    }
    pages_.place(window.get());
    shapeInput(window.get());
    repaint(window.get());
    keepTurningSpinners(window.get());
}

void Stage::shapeInput(const ui::Window* window) {
    // With no window the native area is empty, so every click falls through the native layer.
    Region native(window ? InputRegion::nativeArea(*window, mapping_, profile_.scale()) : Region(cairo_region_create()));
    // Over the upper pages the native views that lie above them take their clicks; an alert
    // takes every click.
    const cairo_rectangle_int_t whole = {0, 0, pixelWidth_, pixelHeight_};
    Region over(cairo_region_create_rectangle(&whole));
    // Without an alert, the over layer takes clicks only where native views overlap the upper
    // pages. With an alert in front, it takes the whole window.
    if (!ui::Application::shared().topAlert()) {
        cairo_region_intersect(over.get(), native.get());
        cairo_region_intersect(over.get(), pages_.upperArea().get());
    }
    shape(nativeLayer_, nativeShape_, std::move(native));
    shape(overLayer_, overShape_, std::move(over));
}

void Stage::shape(GtkWidget* layer, Region& given, Region wanted) {
    // GTK is not called when the region is unchanged; given is empty only before the first shape.
    if (given && cairo_region_equal(given.get(), wanted.get())) return;
    gtk_widget_input_shape_combine_region(layer, wanted.get());
    given = std::move(wanted);
}

ui::View& Stage::paintedRoot(ui::Window& window) {
    auto controller = window.rootViewController();
    // The controller's view is the painted root only when it is loaded and sits directly in the
    // window; otherwise the window itself is.
    if (controller && controller->isViewLoaded() && controller->view()->superview().get() == &window) {
        return *controller->view();
    }
    return window;
}

cairo_matrix_t Stage::rootToDisplay(const ui::View& root) const {
    const cairo_matrix_t toWindow = ViewGeometry::toRoot(root);
    cairo_matrix_t toDisplay;
    // The root-to-window transform is applied first, then the mapping from screen to display.
    cairo_matrix_multiply(&toDisplay, &toWindow, &mapping_.screenToDisplay());
    return toDisplay;
}

void Stage::repaint(ui::Window* window) {
    ui::View* root = window ? &paintedRoot(*window) : nullptr;
    const auto floor = pages_.lowestUpperPage();
    // When the painted model matches the last one painted, neither picture is touched.
    if (!painted_.needsPaint(paintedModel(window, floor.get()))) return;
    // update reports whether the picture changed, and only then is GTK asked to redraw the layer.
    if (nativePicture_.update([&](cairo_t* cr) {
            if (root) paintNative(cr, *root);
        })) {
        // Redrawing the upper pages' places would have GTK draw them without their engines.
        const cairo_rectangle_int_t whole = {0, 0, pixelWidth_, pixelHeight_};
        Region outsideUpperPages(cairo_region_create_rectangle(&whole));
        cairo_region_subtract(outsideUpperPages.get(), pages_.upperArea().get());
        gtk_widget_queue_draw_region(nativeLayer_, outsideUpperPages.get());
    }
    if (overPicture_.update([&](cairo_t* cr) {
            // The over picture gets content only when an upper page exists to paint above.
            if (root && floor) paintOverPages(cr, *root, *floor);
        })) {
        gtk_widget_queue_draw(overLayer_);
    }
    // Recorded after both updates, from the same inputs the check used.
    painted_.painted(paintedModel(window, floor.get()));
    ns::TimingMarks::mark("first native paint");
    releasePicturesWhenStill();
}

void Stage::releasePicturesWhenStill() {
    // The layers' pictures hold what the decoded pictures drew, which serve only the next
    // repaint: a window that stays still a while gives them back, and its next change decodes
    // again.
    if (pictureRelease_) g_source_remove(pictureRelease_);
    pictureRelease_ = g_timeout_add(kPicturesKeptMilliseconds, releasePictures, this);
}

gboolean Stage::releasePictures(gpointer self) {
    static_cast<Stage*>(self)->pictureRelease_ = 0;
    render::PictureCache::shared().clear();
    // Freed pixels would otherwise stay with the process as free heap.
    malloc_trim(0);
    return G_SOURCE_REMOVE;
}

PaintedState::Model Stage::paintedModel(const ui::Window* window, const ui::View* floor) const {
    // The window holds the root controller's view and the views presented over it.
    cairo_rectangle_int_t upper;
    cairo_region_get_extents(pages_.upperArea().get(), &upper);
    // The window, its drawing stamp, the front alert, the floor page, the upper area's extents,
    // and whether something moves by itself together decide whether a repaint is needed.
    return {window,
            window ? window->drawingStamp() : 0,
            ui::Application::shared().topAlert().get(),
            floor,
            {upper.x, upper.y, upper.width, upper.height},
            window && movesByItself(*window)};
}

void Stage::paintNative(cairo_t* cr, ui::View& root) {
    // GTK draws this layer over the upper pages' engines, so it leaves their places clear; the
    // layer over the pages shows what lies above them there.
    const cairo_rectangle_int_t whole = {0, 0, pixelWidth_, pixelHeight_};
    Region outsideUpperPages(cairo_region_create_rectangle(&whole));
    cairo_region_subtract(outsideUpperPages.get(), pages_.upperArea().get());
    gdk_cairo_region(cr, outsideUpperPages.get());
    cairo_clip(cr);
    const cairo_matrix_t toDisplay = rootToDisplay(root);
    cairo_scale(cr, profile_.scale(), profile_.scale());
    cairo_transform(cr, &toDisplay);
    cairo_translate(cr, root.bounds().x(), root.bounds().y());
    // Views in the window other than the root, such as presented ones, are painted alongside it.
    const auto alongside = presentedOver(root);
    // Web views are hidden only for the painter call and shown again when these guards leave scope
    // at the end of the method.
    const PagesLeftOut pagesLeftOut(root);
    std::vector<std::unique_ptr<PagesLeftOut>> presentedPagesLeftOut;
    for (const auto& view : alongside) presentedPagesLeftOut.push_back(std::make_unique<PagesLeftOut>(*view));
    painter_.paint(cr, root, alongside);
}

std::vector<std::shared_ptr<ui::View>> Stage::presentedOver(const ui::View& root) {
    const auto window = root.superview();
    if (!window) return {};
    std::vector<std::shared_ptr<ui::View>> presented;
    for (const auto& view : window->subviews()) {
        // Every sibling of the root in the window, in subview order.
        if (view.get() != &root) presented.push_back(view);
    }
    return presented;
}

void Stage::paintOverPages(cairo_t* cr, ui::View& root, const ui::View& floor) {
    // Elsewhere the native layer shows the same views already.
    gdk_cairo_region(cr, pages_.upperArea().get());
    cairo_clip(cr);
    const cairo_matrix_t toDisplay = rootToDisplay(root);
    cairo_scale(cr, profile_.scale(), profile_.scale());
    cairo_transform(cr, &toDisplay);
    cairo_translate(cr, root.bounds().x(), root.bounds().y());
    const auto alongside = presentedOver(root);
    // The floor page stays shown, because paintAbove leaves it out itself.
    const PagesLeftOut pagesLeftOut(root, &floor);
    std::vector<std::unique_ptr<PagesLeftOut>> presentedPagesLeftOut;
    for (const auto& view : alongside) presentedPagesLeftOut.push_back(std::make_unique<PagesLeftOut>(*view, &floor));
    painter_.paintAbove(cr, root, alongside, floor);
}

void Stage::keepTurningSpinners(const ui::Window* window) {
    // Only one frame timer runs at a time, and only while something in the window moves by itself.
    // Each tick asks for a sync, and that sync's call here renews the timer.
    if (frameSource_ || !window || !movesByItself(*window)) return;
    frameSource_ = g_timeout_add(kFrameMilliseconds, nextFrame, this);
}

gboolean Stage::onDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
    auto& stage = *static_cast<Stage*>(self);
    (widget == stage.nativeLayer_ ? stage.nativePicture_ : stage.overPicture_).paintOnto(cr);
    return FALSE;
}

gboolean Stage::onPress(GtkWidget* widget, GdkEventButton* event, gpointer self) {
    // Any other button is left to GTK.
    if (event->button != GDK_BUTTON_PRIMARY && event->button != GDK_BUTTON_MIDDLE) return FALSE;
    // A double click's second press also comes as a plain one, which is the one that counts.
    if (event->type != GDK_BUTTON_PRESS) return TRUE;
    auto& stage = *static_cast<Stage*>(self);
    if (event->button == GDK_BUTTON_MIDDLE) {
        // A middle press pastes at the pressed point and starts no gesture.
        stage.pastePrimaryAt(stage.displayPoint(event->x, event->y));
        return TRUE;
    }
    stage.pressedLayer_ = widget;
    // Whether an alert was up at the press decides the whole gesture. Motion is then ignored, and
    // the release goes to the alert's buttons.
    stage.pressedAlert_ = ui::Application::shared().topAlert() != nullptr;
    if (!stage.pressedAlert_) {
        stage.toPointer(stage.displayPoint(event->x, event->y),
                        [&pointer = stage.pointer_](ui::Window& window, ui::Point point) { pointer.press(window, point); });
    }
    return TRUE;
}

gboolean Stage::onMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self) {
    auto& stage = *static_cast<Stage*>(self);
    // Motion counts only while a press began on this same layer with no alert up.
    if (stage.pressedLayer_ != widget || stage.pressedAlert_) return FALSE;
    stage.toPointer(stage.displayPoint(event->x, event->y),
                    [&pointer = stage.pointer_, time = event->time](ui::Window&, ui::Point point) {
                        pointer.move(point, time);
                    });
    return TRUE;
}

gboolean Stage::onRelease(GtkWidget* widget, GdkEventButton* event, gpointer self) {
    auto& stage = *static_cast<Stage*>(self);
    if (event->button != GDK_BUTTON_PRIMARY || stage.pressedLayer_ != widget) return FALSE;
    stage.pressedLayer_ = nullptr;
    const ui::Point point = stage.displayPoint(event->x, event->y);
    if (stage.pressedAlert_) {
        stage.pressAlertButton(point);
    } else {
        stage.toPointer(point, [&pointer = stage.pointer_, time = event->time](ui::Window& window, ui::Point at) {
            pointer.release(window, at, time);
        });
    }
    return TRUE;
}

gboolean Stage::onScroll(GtkWidget*, GdkEventScroll* event, gpointer self) {
    auto& stage = *static_cast<Stage*>(self);
    auto& pointer = stage.pointer_;
    if (gdk_event_is_scroll_stop_event(reinterpret_cast<GdkEvent*>(event))) {
        ns::RunLoop::main().dispatchAsync(stage.lifetime_.weak(), [&pointer] { pointer.stopWheel(); });
        return TRUE;
    }
    // Each discrete click is one notch, smooth scrolling uses GDK's deltas, and a zero delta is
    // dropped.
    const auto notches = wheelNotches(*event);
    if (!notches) return TRUE;
    const ui::Point from = stage.displayPoint(event->x, event->y);
    // The turn as a movement of the screen's points, so it turns with the display.
    const ui::Point start = stage.mapping_.toScreen(from);
    const ui::Point end = stage.mapping_.toScreen({from.x + notches->x, from.y + notches->y});
    stage.toPointer(from, [&pointer, turn = ui::Point{end.x - start.x, end.y - start.y}](ui::Window& window,
                                                                                         ui::Point point) {
        pointer.turnWheel(window, point, turn);
    });
    return TRUE;
}

std::optional<ui::Point> Stage::wheelNotches(const GdkEventScroll& event) {
    switch (event.direction) {
        case GDK_SCROLL_UP: return ui::Point{0, -1};
        case GDK_SCROLL_DOWN: return ui::Point{0, 1};
        case GDK_SCROLL_LEFT: return ui::Point{-1, 0};
        case GDK_SCROLL_RIGHT: return ui::Point{1, 0};
        case GDK_SCROLL_SMOOTH:
            if (event.delta_x == 0 && event.delta_y == 0) return std::nullopt;
            return ui::Point{event.delta_x, event.delta_y};
    }
    return std::nullopt;
}

ui::Point Stage::displayPoint(double x, double y) const {
    // Widget pixels to display points: at scale 2, pixel (300, 100) is point (150, 50).
    return {x / profile_.scale(), y / profile_.scale()};
}

void Stage::pastePrimaryAt(ui::Point displayPoint) {
    toPointer(displayPoint, [](ui::Window& window, ui::Point point) { ClipboardPaste::atPoint(window, point); });
}

void Stage::toPointer(ui::Point displayPoint, std::function<void(ui::Window&, ui::Point)> act) {
    // Mapped now but acted on later on the main run loop, and only while the stage lives. The key
    // window is looked up then, and the point is made relative to its origin.
    const ui::Point onScreen = mapping_.toScreen(displayPoint);
    ns::RunLoop::main().dispatchAsync(lifetime_.weak(), [onScreen, act = std::move(act)] {
        auto window = shownKeyWindow();
        if (!window) return;
        const ui::Point origin = window->frame().origin;
        act(*window, {onScreen.x - origin.x, onScreen.y - origin.y});
    });
}

void Stage::pressAlertButton(ui::Point displayPoint) {
    auto window = shownKeyWindow();
    auto alert = ui::Application::shared().topAlert();
    if (!window || !alert) return;
    auto& root = paintedRoot(*window);
    const auto layout = painter_.frontAlertLayout(root);
    if (!layout) return;
    cairo_matrix_t toRoot = rootToDisplay(root);
    // Inverts root-to-display to take the display point back into the root's space, then offsets
    // it by the root's bounds origin as painting did.
    cairo_matrix_invert(&toRoot);
    ui::Point point = displayPoint;
    cairo_matrix_transform_point(&toRoot, &point.x, &point.y);
    point = {point.x - root.bounds().x(), point.y - root.bounds().y()};
    for (const auto& button : layout->buttons) {
        if (!button.frame.contains(point)) continue;
        ns::RunLoop::main().dispatchAsync(lifetime_.weak(), [weakAlert = std::weak_ptr<ui::AlertView>(alert),
                                                             index = button.index] {
            // The alert may have closed before this runs, so it is clicked only if still alive and
            // visible.
            if (auto shown = weakAlert.lock(); shown && shown->isVisible()) shown->clickButtonAtIndex(index);
        });
        // The first button whose frame contains the point takes the click.
        return;
    }
}

void Stage::compose(PictureCompletion completion) {
    // Syncs first so the native pictures match the model before the pages are drawn.
    sync();
    whenPagesAllocated([this, owner = lifetime_.weak(), completion = std::move(completion)]() mutable {
        // An expired stage still answers, with a null picture.
        if (owner.expired()) return completion(nullptr);
        pages_.drawPages([this, owner, completion = std::move(completion)](auto lower, auto upper) {
            completion(owner.expired() ? nullptr : picture(lower, upper));
        });
    });
}

Surface Stage::picture(const PageLayers::Pictures& lower, const PageLayers::Pictures& upper) const {
    // Bottom to top: black, lower pages, native picture, upper pages, over picture, matching the
    // overlay's stacking.
    Surface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth_, pixelHeight_));
    cairo_t* cr = cairo_create(picture.get());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    PageLayers::paint(cr, lower);
    nativePicture_.paintOnto(cr);
    PageLayers::paint(cr, upper);
    overPicture_.paintOnto(cr);
    cairo_destroy(cr);
    return picture;
}

void Stage::whenPagesAllocated(std::function<void()> then) {
    struct Waiting {
        Stage* stage;
        ns::RunLoop::Owner owner;
        gint64 deadline;
        std::function<void()> then;
    };
    const auto bound = static_cast<gint64>(kAllocationBoundSeconds * G_USEC_PER_SEC);
    // Owned by the GLib timeout, whose destroy notify frees it once the source is removed.
    auto* waiting = new Waiting{this, lifetime_.weak(), g_get_monotonic_time() + bound, std::move(then)};
    const auto look = [](gpointer data) -> gboolean {
        auto& waiting = *static_cast<Waiting*>(data);
        // When the stage is gone the answer is given all the same: it says so.
        const bool gone = waiting.owner.expired();
        // Polls every 10 ms until the pages are allocated, the stage is gone, or two seconds pass;
        // then runs once.
        if (!gone && !waiting.stage->pages_.allocated() && g_get_monotonic_time() < waiting.deadline) {
            return G_SOURCE_CONTINUE;
        }
        waiting.then();
        return G_SOURCE_REMOVE;
    };
    g_timeout_add_full(G_PRIORITY_DEFAULT, kAllocationPollMilliseconds, look, waiting,
                       [](gpointer data) { delete static_cast<Waiting*>(data); });
}

void Stage::writeScreenshot(const std::filesystem::path& file, std::function<void(bool written)> completion) {
    compose([file, completion = std::move(completion)](Surface picture) {
        // A null picture, a failed encode or a failed write all report false.
        const auto png = picture ? PngBytes::fromSurface(picture.get()) : std::nullopt;
        completion(png && PngBytes::writeFile(file, *png));
    });
}

}  // namespace desktop
