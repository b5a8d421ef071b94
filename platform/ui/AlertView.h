#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Animated.h"

namespace ui {

// A modal message with buttons. The cancel button, when there is one, has index 0; the other
// buttons follow in order. Shown alerts are held by the application's alert stack until
// dismissed; while any is shown, taps reach no view.
class AlertView : public std::enable_shared_from_this<AlertView> {
public:
    AlertView(std::optional<std::string> title, std::optional<std::string> message,
              std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& message() const { return message_; }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    std::optional<std::string> buttonTitleAtIndex(int index) const;
    // -1 without a cancel button.
    int cancelButtonIndex() const { return cancelButtonIndex_; }

    // Puts the alert on top of the application's alerts; again while shown does nothing.
    void show();
    bool isVisible() const;

    // The player pressed the button: the delegate hears the click, the alert goes, then the
    // delegate hears the dismissal. An index outside the buttons is refused and logged.
    void clickButtonAtIndex(int index);
    // The alert goes by code: only the dismissal is told.
    void dismissWithClickedButtonIndex(int index, Animated animated);

private:
    std::optional<std::string> title_;
    std::optional<std::string> message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> buttonTitles_;
    int cancelButtonIndex_ = -1;
};

}  // namespace ui
