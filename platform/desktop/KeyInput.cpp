/*
 * Routes GTK key presses on the window to the UI model's first-responder text field. A press is
 * first matched against the paste shortcuts; otherwise it goes to a simple input method, whose
 * commit signal delivers composed text. Editing keys the input method leaves are mapped directly.
 * Every edit is queued on the main run loop through deliverToField. While no field is first
 * responder, presses return FALSE so that GTK passes them on.
 */
#include "platform/desktop/KeyInput.h"

#include "platform/desktop/ClipboardPaste.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

namespace desktop {

void KeyInput::deliverToField(Key key, std::string text) const {
    // Tied to lifetime_, so an edit still queued when this object goes is dropped. The field is
    // looked up when the edit runs, not when the key was pressed.
    ns::RunLoop::main().dispatchAsync(lifetime_.weak(), [key, text = std::move(text)] {
        auto field = ui::Keyboard::shared().firstResponder();
        if (!field) return;
        switch (key) {
            case Key::Text: field->insertText(text); break;
            case Key::Backspace: field->deleteBackward(); break;
            case Key::Delete: field->deleteForward(); break;
            case Key::Left: field->moveCaret(ui::CaretMove::Left); break;
            case Key::Right: field->moveCaret(ui::CaretMove::Right); break;
            case Key::Home: field->moveCaret(ui::CaretMove::Home); break;
            case Key::End: field->moveCaret(ui::CaretMove::End); break;
            case Key::Paste: ClipboardPaste::into(field, ClipboardPaste::Source::Clipboard); break;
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

std::optional<KeyInput::Key> KeyInput::editingKey(const GdkEventKey& event) {
    // Masked to the accelerator modifiers, so Caps Lock or Num Lock being on does not stop Ctrl+V
    // from matching. Exactly one modifier must be held, so Ctrl+Shift+V is not paste.
    const GdkModifierType modifiers = gtk_accelerator_get_default_mod_mask();
    const auto held = static_cast<GdkModifierType>(event.state & modifiers);
    if (held == GDK_CONTROL_MASK && (event.keyval == GDK_KEY_v || event.keyval == GDK_KEY_V)) return Key::Paste;
    if (held == GDK_SHIFT_MASK && (event.keyval == GDK_KEY_Insert || event.keyval == GDK_KEY_KP_Insert)) {
        return Key::Paste;
    }
    // These keys match whatever modifiers are held, so Ctrl+Left also moves the caret one step.
    switch (event.keyval) {
        case GDK_KEY_BackSpace: return Key::Backspace;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete: return Key::Delete;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left: return Key::Left;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right: return Key::Right;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home: return Key::Home;
        case GDK_KEY_End:
        case GDK_KEY_KP_End: return Key::End;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter: return Key::Return;
        default: return std::nullopt;
    }
}

gboolean KeyInput::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto& input = *static_cast<KeyInput*>(self);
    // Returning FALSE lets GTK hand the key on to the page.
    if (!ui::Keyboard::shared().firstResponder()) return FALSE;
    // A shortcut first: the input method would take Ctrl+V's letter as typed text.
    const auto key = editingKey(*event);
    if (key == Key::Paste) {
        input.deliverToField(*key);
        return TRUE;
    }
    // Keys the input method consumes, such as letters or compose sequences, arrive later through
    // onCommit, if at all.
    if (gtk_im_context_filter_keypress(input.inputMethod_, event)) return TRUE;
    // Keys that are neither text nor editing keys go on to the page.
    if (!key) return FALSE;
    input.deliverToField(*key);
    return TRUE;
}

void KeyInput::onCommit(GtkIMContext*, gchar* text, gpointer self) {
    // The text is copied into a std::string before the asynchronous delivery, because GTK owns
    // this buffer.
    static_cast<KeyInput*>(self)->deliverToField(Key::Text, text);
}

}  // namespace desktop
