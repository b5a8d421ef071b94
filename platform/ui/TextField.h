#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ShownText.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextLayout.h"

namespace ui {

// The phone's numbering.
enum class KeyboardType {
    Default = 0,
    AsciiCapable = 1,
    NumbersAndPunctuation = 2,
    Url = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// How the player moves the insertion point: by one character, or to either end of the text.
enum class CaretMove { Left, Right, Home, End };

// A one-line text entry. A tap makes it the first responder (the keyboard's target) and places
// the insertion point at the character boundary nearest to it; keyboard input goes in at the
// insertion point and asks the delegate first, one call per insertion (a paste is one).
// Editing sends editing-did-begin, editing-changed (input only, not setText) and
// editing-did-end. The text never grows past kMaxTextLength: what would pass it is cut at a
// character boundary, logged, before the delegate is asked.
class TextField : public Control {
public:
    // In UTF-16 units. Fifty times the longest name or password the screens take (20), far above
    // a phone or card number, and short enough that each edit, caret move, tap or repaint of a
    // full field takes a small part of a frame.
    static constexpr std::size_t kMaxTextLength = 1024;

    explicit TextField(const Rect& frame = {});
    ~TextField() override;

    const std::string& text() const { return text_; }
    // The insertion point goes to the end of the new text.
    void setText(std::string text);
    // The text as drawn and where its characters stand, shaped once for the text, font and
    // secure entry it has now.
    std::shared_ptr<const ShownText> shownText() const;
    // The insertion point, in UTF-16 units of the text.
    std::size_t caretPosition() const { return caret_; }
    // How far the text was scrolled to keep the insertion point in sight when it last moved; 0
    // while not editing. The layout starts from it and corrects it after a change of size or font.
    double textScrollOffset() const { return scrollOffset_; }
    // Empty: no placeholder, which is not the same as an empty one.
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder) {
        setDrawn(placeholder_, std::move(placeholder));
    }
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { setDrawn(textColor_, color); }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { setDrawn(textAlignment_, alignment); }
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    bool isFirstResponder() const;
    // Refused when disabled or when the delegate, or the field that has the keyboard, says no.
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // Keyboard input into the first responder at the insertion point; false when refused or
    // not editing.
    bool insertText(std::string_view text);
    bool deleteBackward();
    bool deleteForward();
    // False when not editing.
    bool moveCaret(CaretMove move);
    // The return key: the delegate's answer.
    bool pressReturn();

    void tapped() override;
    void tappedAt(Point pointInField) override;

private:
    friend class Keyboard;
    // How editing ends: the keyboard goes, it passes to another field, or it goes because this
    // field left the window (then the delegate is not asked whether it may end).
    enum class Handover { None, ToAnotherField, LeavingWindow };
    void leaveWindow() { endEditing(Handover::LeavingWindow); }
    bool endEditing(Handover handover);
    bool replace(TextRange range, std::string_view replacement);
    // As much of the replacement as the text has room for; what is cut off is logged.
    std::string_view fitting(TextRange range, std::string_view replacement) const;
    void changeText(std::string text);
    void setCaret(std::size_t position);
    // Where the move would take the insertion point; where it is at either end of the text.
    std::size_t caretMoved(CaretMove move) const;

    std::string text_;
    std::optional<std::string> placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Left;
    bool secureTextEntry_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
    std::size_t caret_ = 0;
    double scrollOffset_ = 0;
    mutable std::shared_ptr<const ShownText> shown_;  // made when first asked for
};

}  // namespace ui
