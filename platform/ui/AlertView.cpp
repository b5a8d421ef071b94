/*
 * Holds an alert's texts and button titles, and routes showing and dismissal through the
 * application's alert list, which is what keeps a shown alert alive. Showing needs the alert to be
 * owned by a shared_ptr. A click tells the delegate and then dismisses; dismissal removes the
 * alert before telling the delegate.
 */
#include "platform/ui/AlertView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"

namespace ui {

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
    // The cancel button is added first, so it takes index 0.
    if (cancelButtonTitle) cancelButtonIndex_ = addButtonWithTitle(std::move(*cancelButtonTitle));
    for (auto& buttonTitle : otherButtonTitles) addButtonWithTitle(std::move(buttonTitle));
}

int AlertView::addButtonWithTitle(std::string title) {
    buttonTitles_.push_back(std::move(title));
    return numberOfButtons() - 1;
}

std::optional<std::string> AlertView::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    return buttonTitles_[static_cast<std::size_t>(index)];
}

void AlertView::show() {
    // Empty when the alert is not owned by a shared_ptr.
    auto self = weak_from_this().lock();
    if (!self) {
        ns::log("alert: only a shared alert can be shown");
        return;
    }
    if (!isVisible()) Application::shared().showAlert(self);
}

bool AlertView::isVisible() const {
    for (const auto& alert : Application::shared().alerts()) {
        if (alert.get() == this) return true;
    }
    return false;
}

void AlertView::clickButtonAtIndex(int index) {
    if (!buttonTitleAtIndex(index)) {
        ns::log("alert: no button " + std::to_string(index));
        return;
    }
    // Keeps the alert alive through the delegate call and its removal from the application's list,
    // which may drop the last other owner.
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock()) delegate->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, Animated::Yes);
}

void AlertView::dismissWithClickedButtonIndex(int index, Animated) {
    // An alert that is not shown, or is already dismissed, tells no one, so a second dismissal is
    // silent.
    if (!isVisible()) return;
    auto keep = weak_from_this().lock();
    Application::shared().removeAlert(*this);
    if (auto delegate = delegate_.lock())
        delegate->alertViewDidDismissWithButtonIndex(*this, index);
}

}  // namespace ui
