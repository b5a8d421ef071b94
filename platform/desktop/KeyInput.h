#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"

namespace desktop {

// The desktop keyboard as the phone's on-screen keyboard: while a text field of the UI model
// is the first responder, typed text (through an input method, so composed characters arrive
// whole) goes in at its insertion point, Backspace and Delete delete the character before and
// after it, Left, Right, Home and End move it, Ctrl+V and Shift+Insert paste the clipboard and
// Return presses the return key; other keys, and every key while no field edits, go on to the
// page. Main thread only; disconnects itself.
class KeyInput {
public:
    explicit KeyInput(GtkWindow* window);
    ~KeyInput();
    KeyInput(const KeyInput&) = delete;
    KeyInput& operator=(const KeyInput&) = delete;

private:
    static gboolean onKeyPress(GtkWidget* window, GdkEventKey* event, gpointer self);
    static void onCommit(GtkIMContext* context, gchar* text, gpointer self);

    enum class Key { Text, Backspace, Delete, Left, Right, Home, End, Paste, Return };
    static std::optional<Key> editingKey(const GdkEventKey& event);
    // The key goes to the field that edits when it still does once the run loop's turn comes.
    void deliverToField(Key key, std::string text = {}) const;

    GtkWindow* window_;
    GtkIMContext* inputMethod_;
    ns::Lifetime lifetime_;
};

}  // namespace desktop
