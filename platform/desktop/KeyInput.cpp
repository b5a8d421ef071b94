#include "platform/desktop/KeyInput.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

namespace desktop {

void KeyInput::deliverToField(Key key, std::string text) const {
    ns::RunLoop::main().dispatchAsync(lifetime_.weak(), [key, text = std::move(text)] {
        auto field = ui::Keyboard::shared().firstResponder();
        if (!field) return;
        switch (key) {
            case Key::Text: field->insertText(text); break;
            case Key::Backspace: field->deleteBackward(); break;
            case Key::Return: field->pressReturn(); break;
        }
    });
}

KeyInput::KeyInput(GtkWindow* window) : window_(window), inputMethod_(gtk_im_context_simple_new()) {
    g_signal_connect(window_, "key-press-event", G_CALLBACK(onKeyPress), this);
    g_signal_connect(inputMethod_, "commit", G_CALLBACK(onCommit), this);
}

KeyInput::~KeyInput() {
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(inputMethod_, this);
    g_object_unref(inputMethod_);
}

gboolean KeyInput::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto& input = *static_cast<KeyInput*>(self);
    if (!ui::Keyboard::shared().firstResponder()) return FALSE;
    if (gtk_im_context_filter_keypress(input.inputMethod_, event)) return TRUE;
    switch (event->keyval) {
        case GDK_KEY_BackSpace: input.deliverToField(Key::Backspace); return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter: input.deliverToField(Key::Return); return TRUE;
        default: return FALSE;
    }
}

void KeyInput::onCommit(GtkIMContext*, gchar* text, gpointer self) {
    static_cast<KeyInput*>(self)->deliverToField(Key::Text, text);
}

}  // namespace desktop
