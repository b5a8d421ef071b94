#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop/CairoHandles.h"
#include "platform/desktop/DeviceProfile.h"
#include "platform/desktop/DisplayMapping.h"
#include "platform/desktop/KeyInput.h"
#include "platform/desktop/LayerPicture.h"
#include "platform/desktop/PageLayers.h"
#include "platform/desktop/PaintedState.h"
#include "platform/desktop/PointerInput.h"
#include "platform/foundation/Lifetime.h"
#include "platform/render/Painter.h"

namespace ui {
class View;
class Window;
}  // namespace ui

namespace desktop {

// The UI model's key window shown in a GTK window, as the device held in landscape. Layers,
// bottom up: the game page's engine, the native views painted with the render painter (the
// root controller's view, the views presented over it, the front alert), any other page a
// native screen shows, and over those pages what the tree draws after the lowest of them (its
// border, the native views above it, the alert). The mouse reaches the native layers only
// where the model's hit-testing would not land in a page (InputRegion); there its clicks tap,
// its drags and its wheel scroll the model's views (PointerInput), a middle click pastes into a
// text field (ClipboardPaste), and elsewhere they reach the page's engine. While an alert is
// shown the top layer takes every click, and a click on one of its buttons presses it; clicks,
// drags, turns and presses reach the model on the run loop's next turn, in order. The stage
// follows the model after every run-loop turn (MainContext's change observer) and touches GTK
// only where a page's placement, an input shape or a layer's picture changed since it last did.
// Once the window has stayed still a while, the decoded pictures are given back. Main thread
// only; one per window.
class Stage {
public:
    // The model is brought to GTK at most this often; while a spinner turns or a caret blinks,
    // this often.
    static constexpr guint kFrameMilliseconds = 33;

    Stage(GtkWindow* window, const DeviceProfile& profile);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    using PictureCompletion = std::function<void(Surface)>;

    // Brings the window up to date with the model now.
    void sync();

    // The window as the player sees it, in window pixels: pages, native views and alert. The
    // completion runs once the pages have their places and their engines have drawn them
    // (from GLib, not on the run loop), with nothing when the stage went first.
    void compose(PictureCompletion completion);
    // How often the native layers were painted since the stage was made.
    std::size_t nativePaints() const { return painted_.paints(); }
    void writeScreenshot(const std::filesystem::path& file, std::function<void(bool written)> completion);

private:
    enum class Layer { Native, Alert };

    void scheduleSync();
    static gboolean runScheduledSync(gpointer self);
    static gboolean nextFrame(gpointer self);
    void releasePicturesWhenStill();
    static gboolean releasePictures(gpointer self);
    static LayerPicture::ImageMaker imagesFor(GtkWidget* const& layer);
    // The upper pages' layer lies where PageLayers places it; the other layers fill the window.
    static gboolean placeOverlayChild(GtkOverlay* overlay, GtkWidget* child, GdkRectangle* allocation, gpointer self);
    static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
    static gboolean onPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean onRelease(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean onMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
    static gboolean onScroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);

    GtkWidget* addDrawingLayer(GtkWidget* overlay);
    void shapeInput(const ui::Window* window);
    // Paints the native layer and the layer over the pages, unless nothing they show changed
    // since they last were.
    void repaint(ui::Window* window);
    PaintedState::Model paintedModel(const ui::Window* window, const ui::View* floor) const;
    void paintNative(cairo_t* cr, ui::View& root);
    void paintOverPages(cairo_t* cr, ui::View& root, const ui::View& floor);
    void keepTurningSpinners(const ui::Window* window);
    // Gives GTK the widget's input shape when it differs from the one given last.
    static void shape(GtkWidget* layer, Region& given, Region wanted);
    void whenPagesAllocated(std::function<void()> then);
    Surface picture(const PageLayers::Pictures& lower, const PageLayers::Pictures& upper) const;
    // What is painted as the screen: the root controller's view when it is in the window (turned
    // to the player by the system), else the window itself.
    static ui::View& paintedRoot(ui::Window& window);
    // The views presented over the root controller's view: the window's other subviews, turned
    // with it, painted over it.
    static std::vector<std::shared_ptr<ui::View>> presentedOver(const ui::View& root);
    cairo_matrix_t rootToDisplay(const ui::View& root) const;

    // Window pixels to display points.
    ui::Point displayPoint(double x, double y) const;
    // Runs `act` on the run loop's next turn with the shown key window and the point in it.
    void toPointer(ui::Point displayPoint, std::function<void(ui::Window&, ui::Point)> act);
    // One wheel event as notches in display points' directions; nothing when it turns nothing.
    static std::optional<ui::Point> wheelNotches(const GdkEventScroll& event);
    void pressAlertButton(ui::Point displayPoint);
    // A middle click pastes the primary selection into a field there, as in GTK's entries.
    void pastePrimaryAt(ui::Point displayPoint);

    DeviceProfile profile_;
    DisplayMapping mapping_;
    int pixelWidth_;
    int pixelHeight_;
    GtkWidget* overlay_;
    GtkWidget* lowerPages_;
    GtkWidget* nativeLayer_;
    GtkWidget* upperPages_;
    GtkWidget* overLayer_;
    PageLayers pages_;
    KeyInput keys_;
    PointerInput pointer_;
    render::Painter painter_{1};
    LayerPicture nativePicture_;
    LayerPicture overPicture_;
    PaintedState painted_;
    Region nativeShape_;
    Region overShape_;
    guint syncSource_ = 0;
    gint64 lastSync_ = 0;  // monotonic microseconds
    guint frameSource_ = 0;
    guint pictureRelease_ = 0;
    GtkWidget* pressedLayer_ = nullptr;
    bool pressedAlert_ = false;  // the press fell on the alert, which takes it whole
    ns::Lifetime lifetime_;
};

}  // namespace desktop
