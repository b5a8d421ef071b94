#pragma once

#include <memory>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace ui {

// The phone's numbering.
enum class BarStyle { Default = 0, Black = 1, BlackTranslucent = 2 };

// A bar of items, left to right. The items are not views; the painter places them.
class Toolbar : public View {
public:
    explicit Toolbar(const Rect& frame = {}) : View(frame) {}

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items) { setDrawn(items_, std::move(items)); }
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style) { setDrawn(barStyle_, style); }

private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    BarStyle barStyle_ = BarStyle::Default;
};

}  // namespace ui
