/*
 * Asks GTK for clipboard or primary-selection text and hands it, flattened to one line, to the
 * main run loop for the field that asked. The field travels through GTK's callback as a
 * heap-allocated weak_ptr, which the callback takes ownership of.
 */
#include "platform/desktop/ClipboardPaste.h"

#include <gtk/gtk.h>

#include <memory>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace desktop {

namespace {

void received(GtkClipboard*, const gchar* text, gpointer data) {
    // Taking ownership here frees the weak_ptr on both the no-text path and the text path.
    std::unique_ptr<std::weak_ptr<ui::TextField>> asking(static_cast<std::weak_ptr<ui::TextField>*>(data));
    if (!text) {
        ns::log("paste: the clipboard holds no text");
        return;
    }
    // The field is locked again when the block runs, so one that was destroyed or stopped editing
    // meanwhile receives nothing.
    ns::RunLoop::main().dispatchAsync(*asking, [asking = *asking, line = ui::onOneLine(text)] {
        auto field = asking.lock();
        if (field && field->isFirstResponder()) field->insertText(line);
    });
}

}  // namespace

void ClipboardPaste::into(const std::shared_ptr<ui::TextField>& field, Source source) {
    GtkClipboard* clipboard =
        gtk_clipboard_get(source == Source::Clipboard ? GDK_SELECTION_CLIPBOARD : GDK_SELECTION_PRIMARY);
    gtk_clipboard_request_text(clipboard, received, new std::weak_ptr<ui::TextField>(field));
}

void ClipboardPaste::atPoint(ui::View& root, ui::Point point) {
    // While an alert is shown, a middle click pastes nothing.
    if (!ui::Application::shared().alerts().empty()) return;
    root.layoutIfNeeded();
    auto field = std::dynamic_pointer_cast<ui::TextField>(root.hitTest(point));
    if (!field || !field->isEnabled()) return;
    field->tappedAt(field->convertPointFromView(point, &root));
    if (field->isFirstResponder()) into(field, Source::PrimarySelection);
}

}  // namespace desktop
