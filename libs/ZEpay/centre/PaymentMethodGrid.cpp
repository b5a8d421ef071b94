#include "libs/ZEpay/centre/PaymentMethodGrid.h"

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/centre/SelectionMark.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"

namespace {

using Case = BottomViewLayout::Case;

// One row per layout case, in the order of the enumeration; a tablet places its buttons alike
// in either width.
const PaymentMethodGrid::Placement kPlacements[] = {
    {3, 5, 6},
    {5, 5, 6},
    {6, 14, 15},
    {6, 14, 15},
};

std::string methodCode(const nlohmann::json& item) {
    return ns::Value::stringForKey(item, "code").value_or("");
}

}  // namespace

const PaymentMethodGrid::Placement& PaymentMethodGrid::placementFor(Case layoutCase) {
    return kPlacements[static_cast<int>(layoutCase)];
}

ui::Point PaymentMethodGrid::buttonOrigin(Case layoutCase, int index) {
    const Placement& placement = placementFor(layoutCase);
    const int column = index % placement.perRow;
    const int row = index / placement.perRow;
    return {(kButtonSize.width + placement.gapX) * column + placement.gapX,
            (kButtonSize.height + placement.gapY) * row};
}

std::string PaymentMethodGrid::pictureName(std::string_view code) {
    return "ZE_PayImg.bundle/paymentType/" + ns::Text::lowercased(code) + ".png";
}

void PaymentMethodGrid::initializePayment() {
    auto& buttons = page_.paymentViewArray();
    buttons.clear();
    const auto& methods = page_.payTypeList();
    for (std::size_t index = 0; index < methods.size(); ++index) {
        auto picture = ui::Image::named(pictureName(methodCode(methods[index])));
        // A method whose picture is missing is not offered.
        if (ui::Image::sizeOf(picture).width == 0) continue;
        auto button = std::make_shared<ui::Button>(ui::Rect({0, 0}, kButtonSize));
        button->setBackgroundImage(std::move(picture), ui::ControlState::Normal);
        button->setTag(static_cast<int>(index));
        button->addTarget(
            this, [this](ui::Control& sender) { page_.clickPayment(sender); },
            ui::ControlEvent::TouchUpInside);
        buttons.push_back(std::move(button));
    }
}

void PaymentMethodGrid::setPayMentTypeView() {
    auto& methodPages = *page_.scrollView();
    const auto oldPages = methodPages.subviews();  // a copy: removing changes the list
    for (const auto& oldPage : oldPages) oldPage->removeFromSuperview();

    const Case layoutCase = BottomViewLayout::caseFor(page_.isPAD(), page_.bounds().width());
    const int perPage = BottomViewLayout::methodsPerPage(layoutCase);
    const auto& buttons = page_.paymentViewArray();
    const int count = static_cast<int>(buttons.size());
    const int pages = (count + perPage - 1) / perPage;
    const ui::Size pageSize = methodPages.frame().size;
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        auto methodPage = std::make_shared<ui::View>(
            ui::Rect({pageIndex * methodPages.bounds().width(), 0}, pageSize));
        methodPage->setUserInteractionEnabled(true);
        const int first = pageIndex * perPage;
        for (int index = 0; index < perPage && first + index < count; ++index) {
            const auto& button = buttons[first + index];
            button->setFrame(ui::Rect(buttonOrigin(layoutCase, index), button->frame().size));
            methodPage->addSubview(button);
        }
        methodPages.addSubview(methodPage);
    }
}

void PaymentMethodGrid::clickPayment(const ui::View& button) {
    page_.userNameField()->textField()->setText("");
    page_.passwordField()->textField()->setText("");
    page_.setSelectPayMode(button.tag());
    const auto& methods = page_.payTypeList();
    const auto chosen = static_cast<std::size_t>(page_.selectPayMode());
    if (chosen >= methods.size()) return;
    const std::string code = methodCode(methods[chosen]);
    if (code == "alipaywap") {
        if (ui::Application::shared().canOpenURL(kAlipayClientProbe)) {
            page_.doAlipaySafe();
        } else {
            page_.openUrlInWebView();
        }
    } else if (code == "unionpay") {
        page_.doAlipaySafe();
    } else {
        markChosenButton();
        page_.cardForm().openFor(page_.selectPayMode());
    }
}

void PaymentMethodGrid::markChosenButton() {
    for (const auto& button : page_.paymentViewArray()) {
        if (button->tag() == page_.selectPayMode()) {
            SelectionMark::place(*button, "ZE_PayImg.bundle/selectbgimg.png");
        } else {
            SelectionMark::remove(*button);
        }
    }
}

void PaymentMethodGrid::initShow() {
    const auto& methodPages = *page_.scrollView();
    const double pageWidth = methodPages.frame().width();
    if (pageWidth <= 0) return;
    page_.pageControl()->setCurrentPage(
        static_cast<int>(ui::truncated(methodPages.contentOffset().x / pageWidth)));
}
