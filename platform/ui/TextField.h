#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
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

// A one-line text entry. A tap makes it the first responder (the keyboard's target); keyboard
// input goes to the end of the text and asks the delegate first, one call per insertion.
// Editing sends editing-did-begin, editing-changed (input only, not setText) and
// editing-did-end.
class TextField : public Control {
public:
    explicit TextField(const Rect& frame = {});
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { setDrawn(text_, std::move(text)); }
    // Empty: no placeholder, which is not the same as an empty one.
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder) {
        setDrawn(placeholder_, std::move(placeholder));
    }
    const Font& font() const { return font_; }
    void setFont(const Font& font) { setDrawn(font_, font); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { setDrawn(textColor_, color); }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { setDrawn(textAlignment_, alignment); }
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure) { setDrawn(secureTextEntry_, secure); }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    bool isFirstResponder() const;
    // Refused when disabled or when the delegate, or the field that has the keyboard, says no.
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // Keyboard input into the first responder; false when refused or not editing.
    bool insertText(std::string_view text);
    bool deleteBackward();
    // The return key: the delegate's answer.
    bool pressReturn();

    void tapped() override;

private:
    friend class Keyboard;
    // How editing ends: the keyboard goes, it passes to another field, or it goes because this
    // field left the window (then the delegate is not asked whether it may end).
    enum class Handover { None, ToAnotherField, LeavingWindow };
    void leaveWindow() { endEditing(Handover::LeavingWindow); }
    bool endEditing(Handover handover);
    bool replace(TextRange range, std::string_view replacement);

    std::string text_;
    std::optional<std::string> placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Left;
    bool secureTextEntry_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
};

}  // namespace ui
