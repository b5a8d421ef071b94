#include "libs/ZEpay/centre/PageKeyboard.h"

#include <algorithm>
#include <cmath>

#include "libs/ZEpay/centre/BottomView.h"
#include "platform/ui/Keyboard.h"

namespace {

// How far above or below the content's end the card fields sit, per field on a phone.
constexpr double kFieldShift = 60;

}  // namespace

std::optional<double> PageKeyboard::offsetWithKeyboard(const Geometry& g) {
    const double largest = g.contentHeight - g.frameHeight;
    if (largest <= 0) return std::nullopt;
    double offset = largest;
    if (!g.isPad) {
        const bool cardNumber = g.fieldTag == BottomView::kCardNumberFieldTag;
        const bool cardPassword = g.fieldTag == BottomView::kCardPasswordFieldTag;
        if (g.portrait) {
            offset = cardNumber ? largest - kFieldShift : cardPassword ? largest : 0;
        } else {
            const double toFormEnd = g.broadHeight - g.frameHeight;
            offset = cardNumber ? toFormEnd : cardPassword ? toFormEnd + kFieldShift : 0;
        }
        offset = std::trunc(offset);
    }
    return std::clamp(offset, 0.0, largest);
}

double PageKeyboard::offsetWithoutKeyboard(int broadHeight, double frameHeight) {
    return broadHeight > frameHeight ? broadHeight - frameHeight : 0;
}

void PageKeyboard::observe(const std::weak_ptr<BottomView>& page) {
    auto& centre = ns::NotificationCenter::defaultCenter();
    willShow_ = centre.addObserver(ui::Keyboard::kWillShowNotification, nullptr,
                                   [page](const ns::Notification& notification) {
                                       if (auto strong = page.lock()) {
                                           strong->keyboardWillShow(notification);
                                       }
                                   });
    willHide_ = centre.addObserver(ui::Keyboard::kWillHideNotification, nullptr,
                                   [page](const ns::Notification& notification) {
                                       if (auto strong = page.lock()) {
                                           strong->keyboardWillHide(notification);
                                       }
                                   });
}

void PageKeyboard::keyboardWillShow(const ns::Notification& notification) {
    const auto keyboard = ui::Keyboard::endFrame(notification).value_or(ui::Rect());
    const double keyboardHeight = std::min(keyboard.width(), keyboard.height());
    auto& scrolling = *page_.background();
    scrolling.setContentSize({scrolling.contentSize().width, page_.broadHeight() + keyboardHeight});
    const ui::Size bounds = page_.bounds().size;
    const auto offset = offsetWithKeyboard({page_.isPAD(), bounds.width < bounds.height,
                                            page_.clickFieldTag(), scrolling.contentSize().height,
                                            scrolling.frame().height(), page_.broadHeight()});
    if (offset) scrolling.setContentOffset({0, *offset}, ui::Animated::Yes);
    page_.setIsShowKeyBoard(true);
    scrolling.addGestureRecognizer(page_.tapGesture());
}

void PageKeyboard::keyboardWillHide(const ns::Notification&) {
    auto& scrolling = *page_.background();
    scrolling.setContentSize({scrolling.contentSize().width, double(page_.broadHeight())});
    scrolling.setContentOffset(
        {0, offsetWithoutKeyboard(page_.broadHeight(), scrolling.frame().height())},
        ui::Animated::Yes);
    page_.setIsShowKeyBoard(false);
    scrolling.removeGestureRecognizer(*page_.tapGesture());
}
