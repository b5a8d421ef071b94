#pragma once

#include <memory>

#include "libs/ZEuser/widgets/CustomTopView.h"
#include "libs/ZEuser/widgets/ScreenColumn.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The after-registration screen's view: the top bar "注册新账户" without a way back, the success
// picture, "注册已成功!", the suggestion to bind a phone, and the buttons "立即绑定" and "下次再说"
// (the second overlapping the first's bottom edge). Pictures and fonts are chosen at creation;
// frames follow every layout pass. Owns its subviews. Main thread only.
class SuggestView : public ui::View {
public:
    SuggestView();

    const std::shared_ptr<CustomTopView>& topView() const { return topView_; }
    const std::shared_ptr<ui::ImageView>& logoImg() const { return logoImg_; }
    const std::shared_ptr<ui::Label>& tipSuccess() const { return tipSuccess_; }
    const std::shared_ptr<ui::Label>& tipSuggest() const { return tipSuggest_; }
    const std::shared_ptr<ui::Button>& binDingBtn() const { return binDingBtn_; }
    const std::shared_ptr<ui::Button>& loginBtn() const { return loginBtn_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Button> makeButton(const char* title,
                                           const FourColumns<const char*>& picture);

    ScreenColumn looks_;  // the column of the pictures and fonts, fixed at creation
    std::shared_ptr<CustomTopView> topView_;
    std::shared_ptr<ui::ImageView> logoImg_;
    std::shared_ptr<ui::Label> tipSuccess_;
    std::shared_ptr<ui::Label> tipSuggest_;
    std::shared_ptr<ui::Button> binDingBtn_;
    std::shared_ptr<ui::Button> loginBtn_;
};
