#pragma once

#include <string>

#include "platform/ui/Utf16.h"

namespace ui {

class TextField;

// What a text field asks and tells its delegate. Every operation is optional: the defaults
// allow everything and do nothing.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // `range` is in UTF-16 units of the current text; `replacementString` is what the player
    // typed or pasted ("" when deleting).
    virtual bool textFieldShouldChangeCharactersInRange(TextField&, TextRange /*range*/,
                                                        const std::string& /*replacementString*/) {
        return true;
    }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

}  // namespace ui
