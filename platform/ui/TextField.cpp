/*
 * Keeps a field's text, insertion point and scroll, and sends all keyboard input through replace.
 * Each edit checks that the field is the first responder, trims the input to what fits, asks the
 * delegate, rewrites the text, then moves the caret. The caret snaps to a character boundary of
 * the cached ShownText and, while editing, recomputes the scroll. Changing the text, font or
 * secure entry drops that cache, so the next shownText() reshapes it. The shared Keyboard tracks
 * which field is the first responder.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextFieldLayout.h"
#include "platform/ui/Utf16.h"

namespace ui {

TextField::TextField(const Rect& frame) : Control(frame) {}

TextField::~TextField() {
    // Detaches this field from the shared keyboard before it goes.
    Keyboard::shared().forget(*this);
}

void TextField::setText(std::string text) {
    // kept is a prefix of text, so resizing to its byte length leaves exactly that prefix.
    if (const auto kept = utf16Prefix(text, kMaxTextLength); kept.size() < text.size()) {
        ns::log("text field: a text set of " + std::to_string(text.size()) + " bytes is cut to its first " +
                std::to_string(kMaxTextLength) + " UTF-16 units, as much as a field holds");
        text.resize(kept.size());
    }
    changeText(std::move(text));
    // Placed after the change so the caret snaps against the new text; it moves to the end even
    // when the text was unchanged.
    setCaret(ns::Text::utf16Length(text_));
}

void TextField::changeText(std::string text) {
    if (text == text_) return;
    setDrawn(text_, std::move(text));
    shown_.reset();
}

std::shared_ptr<const ShownText> TextField::shownText() const {
    if (!shown_ || !shown_->isCurrent()) {
        // Also rebuilt when the shared measurer has changed since this copy was shaped; shown_ is
        // mutable so that const readers can rebuild it.
        shown_ = std::make_shared<const ShownText>(text_, secureTextEntry_, font_);
    }
    return shown_;
}

void TextField::setFont(const Font& font) {
    if (font == font_) return;
    setDrawn(font_, font);
    shown_.reset();
}

void TextField::setSecureTextEntry(bool secure) {
    if (secure == secureTextEntry_) return;
    setDrawn(secureTextEntry_, secure);
    shown_.reset();
}

bool TextField::isFirstResponder() const {
    return Keyboard::shared().firstResponder().get() == this;
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!isEnabled()) return false;
    // fieldBeganEditing takes a shared pointer, so a field not owned by one is refused.
    auto self = std::static_pointer_cast<TextField>(weak_from_this().lock());
    if (!self) {
        ns::log("text field: only a shared field can take the keyboard");
        return false;
    }
    if (auto delegate = delegate_.lock();
        delegate && !delegate->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    // The current field is asked to end with ToAnotherField, which skips announcing a hide; if it
    // refuses, it keeps the keyboard.
    if (auto current = Keyboard::shared().firstResponder();
        current && !current->endEditing(Handover::ToAnotherField)) {
        return false;
    }
    // Set before setCaret, which computes the scroll only while editing.
    editing_ = true;
    setCaret(ns::Text::utf16Length(text_));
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
    // Keeps the field alive while delegate callbacks and control actions run.
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock(); handover != Handover::LeavingWindow && delegate &&
                                          !delegate->textFieldShouldEndEditing(*this)) {
        return false;
    }
    editing_ = false;
    // Not editing means a scroll of 0, as textScrollOffset promises.
    setDrawn(scrollOffset_, 0.0);
    Keyboard::shared().forget(*this);
    if (auto delegate = delegate_.lock()) delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
    // The keyboard stays when it passes to another field, so no hide is announced.
    if (handover != Handover::ToAnotherField) Keyboard::shared().announceHide();
    return true;
}

bool TextField::insertText(std::string_view text) {
    if (text.empty()) return false;
    return replace(TextRange{caret_, 0}, text);
}

bool TextField::deleteBackward() {
    // Uses the same moves as the caret, so a character of two UTF-16 units goes at once; at the
    // start nothing moves and false is returned.
    const std::size_t start = caretMoved(CaretMove::Left);
    if (start == caret_) return false;
    return replace(TextRange{start, caret_ - start}, "");
}

bool TextField::deleteForward() {
    const std::size_t end = caretMoved(CaretMove::Right);
    if (end == caret_) return false;
    return replace(TextRange{caret_, end - caret_}, "");
}

bool TextField::moveCaret(CaretMove move) {
    if (!isFirstResponder()) return false;
    setCaret(caretMoved(move));
    return true;
}

std::size_t TextField::caretMoved(CaretMove move) const {
    const auto shown = shownText();
    const CharacterBoundaries& boundaries = shown->boundaries();
    // The caret is snapped to a boundary index and then moved by one: in a text of 'a', a two-unit
    // character and 'b', a caret at 1 moved Right lands on boundary 2, at offset 3.
    const std::size_t at = boundaries.atOrBeforeUtf16Offset(caret_);
    switch (move) {
        case CaretMove::Left: return boundaries.utf16Offset(at == 0 ? 0 : at - 1);
        case CaretMove::Right: return boundaries.utf16Offset(std::min(at + 1, boundaries.count()));
        case CaretMove::Home: return 0;
        case CaretMove::End: return boundaries.utf16Offset(boundaries.count());
    }
    return caret_;
}

void TextField::setCaret(std::size_t position) {
    // On a character boundary within the text, whatever a delegate did to the text meanwhile.
    const auto shown = shownText();
    const CharacterBoundaries& boundaries = shown->boundaries();
    setDrawn(caret_, boundaries.utf16Offset(boundaries.atOrBeforeUtf16Offset(position)));
    // The scroll follows the caret only as far as it must, so it is kept from one edit to the next.
    if (editing_) setDrawn(scrollOffset_, TextFieldLayout(*this).scrollOffset());
}

bool TextField::replace(TextRange range, std::string_view replacement) {
    if (!isFirstResponder()) return false;
    const std::string_view kept = fitting(range, replacement);
    // Input with no room at all is refused; a deletion, whose replacement is empty, still goes
    // through.
    if (kept.empty() && !replacement.empty()) return false;
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock();
        delegate && !delegate->textFieldShouldChangeCharactersInRange(*this, range, std::string(kept))) {
        return false;
    }
    // An empty result is refused without changing the text.
    auto changed = replacingUtf16Range(text_, range, kept);
    if (!changed) return false;
    changeText(std::move(*changed));
    // The caret lands after the inserted units: replacing at location 2 with two units puts it at
    // 4.
    setCaret(range.location + ns::Text::utf16Length(kept));
    // Only input sends this; setText does not.
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    return true;
}

std::string_view TextField::fitting(TextRange range, std::string_view replacement) const {
    const auto shown = shownText();
    const CharacterBoundaries& boundaries = shown->boundaries();
    // The end boundary's offset is the text's UTF-16 length.
    const std::size_t length = boundaries.utf16Offset(boundaries.count());
    const std::size_t remaining = length - std::min(range.length, length);
    // Room is the maximum less what stays, each step clamped at zero: with a 1000-unit text and 10
    // units replaced, 990 stay and room is 34.
    const std::size_t room = kMaxTextLength - std::min(remaining, kMaxTextLength);
    const std::string_view kept = utf16Prefix(replacement, room);
    if (kept.size() < replacement.size()) {
        ns::log("text field: an input of " + std::to_string(replacement.size()) + " bytes is cut to the " +
                std::to_string(kept.size()) + " that fit: a field holds " + std::to_string(kMaxTextLength) +
                " UTF-16 units");
    }
    return kept;
}

bool TextField::pressReturn() {
    if (!isFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    auto delegate = delegate_.lock();
    // With no delegate, the return key is accepted.
    return delegate ? delegate->textFieldShouldReturn(*this) : true;
}

void TextField::tapped() {
    becomeFirstResponder();
}

void TextField::tappedAt(Point pointInField) {
    // The point is read against the text as it was shown when the player tapped it.
    const std::size_t position = TextFieldLayout(*this).caretPositionNearest(pointInField.x);
    const bool wasEditing = editing_;
    if (!becomeFirstResponder()) return;
    // Begun by this tap, the text stays where the player saw it.
    if (!wasEditing) setDrawn(scrollOffset_, 0.0);
    setCaret(position);
}

}  // namespace ui
