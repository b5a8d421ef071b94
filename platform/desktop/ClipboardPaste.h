#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {
class TextField;
class View;
}  // namespace ui

namespace desktop {

// The desktop's clipboard and primary selection pasted into the UI model's text fields, as the
// player's paste on the phone: the whole text goes in at the insertion point as one
// replacement, which the field's delegate may refuse. A field holds one line, so each line break
// becomes a blank. The text arrives later, from whichever program owns it; it goes into the field
// that asked for it only while that field still edits. Main thread only.
class ClipboardPaste {
public:
    enum class Source { Clipboard, PrimarySelection };

    // Ctrl+V and Shift+Insert: into the field that edits.
    static void into(const std::shared_ptr<ui::TextField>& field, Source source);
    // A middle click at a point of the root: an enabled field there takes the keyboard and the
    // insertion point under the click, then the primary selection. Elsewhere nothing happens.
    static void atPoint(ui::View& root, ui::Point point);
};

}  // namespace desktop
