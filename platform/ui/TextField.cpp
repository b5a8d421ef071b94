#include "platform/ui/TextField.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Keyboard.h"

namespace ui {

TextField::TextField(const Rect& frame) : Control(frame) {}

TextField::~TextField() {
    Keyboard::shared().forget(*this);
}

bool TextField::isFirstResponder() const {
    return Keyboard::shared().firstResponder().get() == this;
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!isEnabled()) return false;
    auto self = std::static_pointer_cast<TextField>(weak_from_this().lock());
    if (!self) {
        ns::log("text field: only a shared field can take the keyboard");
        return false;
    }
    if (auto delegate = delegate_.lock();
        delegate && !delegate->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    if (auto current = Keyboard::shared().firstResponder();
        current && !current->endEditing(Handover::ToAnotherField)) {
        return false;
    }
    editing_ = true;
    Keyboard::shared().fieldBeganEditing(self);
    if (auto delegate = delegate_.lock()) delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    Keyboard::shared().announceShow();
    return true;
}

bool TextField::resignFirstResponder() {
    return endEditing(Handover::None);
}

bool TextField::endEditing(Handover handover) {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock(); handover != Handover::LeavingWindow && delegate &&
                                          !delegate->textFieldShouldEndEditing(*this)) {
        return false;
    }
    editing_ = false;
    Keyboard::shared().forget(*this);
    if (auto delegate = delegate_.lock()) delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
    if (handover != Handover::ToAnotherField) Keyboard::shared().announceHide();
    return true;
}

bool TextField::insertText(std::string_view text) {
    if (text.empty()) return false;
    return replace(TextRange{ns::Text::utf16Length(text_), 0}, text);
}

bool TextField::deleteBackward() {
    const TextRange last = lastCharacterRange(text_);
    if (last.length == 0) return false;
    return replace(last, "");
}

bool TextField::replace(TextRange range, std::string_view replacement) {
    if (!isFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock();
        delegate &&
        !delegate->textFieldShouldChangeCharactersInRange(*this, range, std::string(replacement))) {
        return false;
    }
    auto changed = replacingUtf16Range(text_, range, replacement);
    if (!changed) return false;
    text_ = std::move(*changed);
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    return true;
}

bool TextField::pressReturn() {
    if (!isFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    auto delegate = delegate_.lock();
    return delegate ? delegate->textFieldShouldReturn(*this) : true;
}

void TextField::tapped() {
    becomeFirstResponder();
}

}  // namespace ui
