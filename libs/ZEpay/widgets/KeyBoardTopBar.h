#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"

// A bar to show above the keyboard with "上一项", "下一项" and "隐藏键盘", which moves the input
// focus along an ordered list of text fields. Owns its bar and buttons and holds the field
// list and the current field; the buttons reach the object weakly, so a bar left on screen
// after the object is gone does nothing. Main thread only.
class KeyBoardTopBar : public std::enable_shared_from_this<KeyBoardTopBar> {
    struct Key {};

public:
    static std::shared_ptr<KeyBoardTopBar> create();
    explicit KeyBoardTopBar(Key);

    // Both positions of the bar are the same inside and outside a navigation controller; the
    // flag is kept for callers that set it.
    bool isInNavigationController() const { return isInNavigationController_; }
    void setIsInNavigationController(bool inNavigationController) {
        isInNavigationController_ = inNavigationController;
    }
    // Focus to the field before / after the current one; nothing at either end, without a
    // field list, or when the current field is not in it.
    void showPrevious();
    void showNext();
    // Makes the field current, updates the buttons and slides the bar into view.
    void showBar(const std::shared_ptr<ui::TextField>& field);
    void setTextFieldsArray(std::vector<std::shared_ptr<ui::TextField>> fields) {
        textFields_ = std::move(fields);
    }
    // Takes effect at the next showBar.
    void setAllowShowPreAndNext(bool allow) { allowShowPreAndNext_ = allow; }
    // The current field gives up the focus and the bar slides out of view; the field stays
    // current.
    void HiddenKeyBoard();

    const std::shared_ptr<ui::Toolbar>& view() const { return view_; }

private:
    using Step = void (KeyBoardTopBar::*)();

    std::shared_ptr<ui::BarButtonItem> makeItem(const char* title, Step step);
    void buildItems();
    // The first index holding the current field itself; none when it is not in the list.
    std::optional<std::size_t> currentPosition() const;
    void moveFocus(std::size_t from, std::size_t to);
    void slideBar(const ui::Rect& frame);

    std::shared_ptr<ui::Toolbar> view_;
    std::shared_ptr<ui::BarButtonItem> prevButtonItem_;
    std::shared_ptr<ui::BarButtonItem> nextButtonItem_;
    std::shared_ptr<ui::BarButtonItem> hiddenButtonItem_;
    std::shared_ptr<ui::BarButtonItem> spaceButtonItem_;
    std::vector<std::shared_ptr<ui::TextField>> textFields_;
    std::shared_ptr<ui::TextField> currentTextField_;
    bool allowShowPreAndNext_ = true;
    bool isInNavigationController_ = true;
};
