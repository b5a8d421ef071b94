#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

// The phone's numbering.
enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

// A button of a toolbar, or a flexible space that pushes the items after it to the far end.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    using Action = std::function<void(BarButtonItem& item)>;

    BarButtonItem(std::string title, BarButtonItemStyle style, Action action);
    static std::shared_ptr<BarButtonItem> flexibleSpace();

    const std::string& title() const { return title_; }
    BarButtonItemStyle style() const { return style_; }
    bool isFlexibleSpace() const { return flexibleSpace_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The player pressed it: runs the action when the item is enabled.
    void press();

private:
    std::string title_;
    BarButtonItemStyle style_;
    Action action_;
    bool flexibleSpace_ = false;
    bool enabled_ = true;
};

}  // namespace ui
