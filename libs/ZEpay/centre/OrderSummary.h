#pragma once

#include <memory>
#include <string>

#include "libs/ZEpay/centre/BottomViewLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The payment centre page's order summary: a picture panel with the game, the goods and the
// amount under their captions, the amount followed by its unit. It builds its views once,
// places them for the layout case and shows the texts of the order answer. The page adds the
// panel to its scrolling page. Main thread only.
class OrderSummary {
public:
    OrderSummary();

    // The panel and its labels; `pageWidth` centres the panel where the case says so.
    void place(BottomViewLayout::Case layoutCase, double pageWidth);
    // The game name, the goods and the amount ("gname", "subject", "fee").
    void show(const std::string& game, const std::string& goods, const std::string& amount);
    void clear() { show("", "", ""); }
    // The order's amount as shown.
    const std::string& amount() const { return payName_->text(); }

    const std::shared_ptr<ui::ImageView>& topBackgroundImgView() const {
        return topBackgroundImgView_;
    }
    const std::shared_ptr<ui::Label>& gameNameTitle() const { return gameNameTitle_; }
    const std::shared_ptr<ui::Label>& propNameTitle() const { return propNameTitle_; }
    const std::shared_ptr<ui::Label>& payNameTitle() const { return payNameTitle_; }
    const std::shared_ptr<ui::Label>& gameName() const { return gameName_; }
    const std::shared_ptr<ui::Label>& propName() const { return propName_; }
    const std::shared_ptr<ui::Label>& payName() const { return payName_; }
    const std::shared_ptr<ui::Label>& unitLabel() const { return unitLabel_; }

private:
    std::shared_ptr<ui::ImageView> topBackgroundImgView_;
    std::shared_ptr<ui::Label> gameNameTitle_;
    std::shared_ptr<ui::Label> propNameTitle_;
    std::shared_ptr<ui::Label> payNameTitle_;
    std::shared_ptr<ui::Label> gameName_;
    std::shared_ptr<ui::Label> propName_;
    std::shared_ptr<ui::Label> payName_;
    std::shared_ptr<ui::Label> unitLabel_;
};
