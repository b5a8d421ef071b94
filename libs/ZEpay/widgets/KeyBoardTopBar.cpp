/*
 * Drives a toolbar above the keyboard that steps the focus through an ordered field list. create
 * builds the object first and its items afterwards, because the items capture weak_from_this,
 * which works only once a shared_ptr owns the object. showBar records the current field, sets the
 * items and their enabled states and slides the bar in. The step buttons find the current field's
 * position and move the focus by one.
 */
#include "libs/ZEpay/widgets/KeyBoardTopBar.h"

#include "platform/ui/Animator.h"

namespace {

// Below a 480-point-high screen while hidden, just above the keyboard while shown.
const ui::Rect kHiddenFrame(0, 480, 320, 44);
const ui::Rect kShownFrame(0, 161, 320, 44);
constexpr double kSlideSeconds = 0.3;

}  // namespace

std::shared_ptr<KeyBoardTopBar> KeyBoardTopBar::create() {
    auto bar = std::make_shared<KeyBoardTopBar>(Key{});
    bar->buildItems();
    return bar;
}

KeyBoardTopBar::KeyBoardTopBar(Key) : view_(std::make_shared<ui::Toolbar>(kHiddenFrame)) {
    view_->setBarStyle(ui::BarStyle::BlackTranslucent);
}

std::shared_ptr<ui::BarButtonItem> KeyBoardTopBar::makeItem(const char* title, Step step) {
    return std::make_shared<ui::BarButtonItem>(title, ui::BarButtonItemStyle::Bordered,
                                               [weak = weak_from_this(), step](ui::BarButtonItem&) {
                                                   // Calls the stored member function only if the
                                                   // object still exists.
                                                   if (auto self = weak.lock()) ((*self).*step)();
                                               });
}

void KeyBoardTopBar::buildItems() {
    prevButtonItem_ = makeItem("上一项", &KeyBoardTopBar::showPrevious);
    nextButtonItem_ = makeItem("下一项", &KeyBoardTopBar::showNext);
    hiddenButtonItem_ = makeItem("隐藏键盘", &KeyBoardTopBar::HiddenKeyBoard);
    spaceButtonItem_ = ui::BarButtonItem::flexibleSpace();
    view_->setItems({prevButtonItem_, nextButtonItem_, spaceButtonItem_, hiddenButtonItem_});
}

std::optional<std::size_t> KeyBoardTopBar::currentPosition() const {
    for (std::size_t i = 0; i < textFields_.size(); ++i) {
        if (textFields_[i] == currentTextField_) return i;
    }
    return std::nullopt;
}

void KeyBoardTopBar::showBar(const std::shared_ptr<ui::TextField>& field) {
    currentTextField_ = field;
    if (allowShowPreAndNext_) {
        view_->setItems({prevButtonItem_, nextButtonItem_, spaceButtonItem_, hiddenButtonItem_});
    } else {
        view_->setItems({spaceButtonItem_, hiddenButtonItem_});
    }
    const auto position = currentPosition();
    // With three fields and the current one at index 0, only next is enabled; at index 2, only
    // previous. A field outside the list disables both.
    prevButtonItem_->setEnabled(position && *position >= 1);
    nextButtonItem_->setEnabled(position && *position + 1 < textFields_.size());
    slideBar(kShownFrame);
}

void KeyBoardTopBar::showPrevious() {
    const auto position = currentPosition();
    if (!position || *position < 1) return;
    moveFocus(*position, *position - 1);
}

void KeyBoardTopBar::showNext() {
    const auto position = currentPosition();
    if (!position || *position + 1 >= textFields_.size()) return;
    moveFocus(*position, *position + 1);
}

void KeyBoardTopBar::moveFocus(std::size_t from, std::size_t to) {
    // The fields' delegates run while the focus moves and may drop this object or its list.
    auto keep = shared_from_this();
    // Copies of the two pointers keep both fields alive even if the list changes during the focus
    // calls.
    const auto leaving = textFields_[from];
    const auto target = textFields_[to];
    leaving->resignFirstResponder();
    target->becomeFirstResponder();
    showBar(target);
}

void KeyBoardTopBar::HiddenKeyBoard() {
    // The bar slides out even when no field is current.
    if (currentTextField_) currentTextField_->resignFirstResponder();
    slideBar(kHiddenFrame);
}

void KeyBoardTopBar::slideBar(const ui::Rect& frame) {
    ui::Animator::shared().animate(kSlideSeconds, [this, &frame] { view_->setFrame(frame); });
}
