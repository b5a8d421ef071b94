#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/centre/BottomViewLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "settings/AppSettings.h"

class BottomView;

namespace ui {
class ImageView;
class View;
}  // namespace ui

// The payment centre page's prepaid-card form: the tips and remark of the chosen card method,
// its amounts as cells in rows under the method pages (one row shown until the more-amounts
// button opens the rest), the amount choice and the submit, which sends the card to the pay
// server as "sdkmpd". The checks, the amounts and the card data are functions a test can call
// without the page. Held by the page it serves, by reference. Main thread only.
class PrepaidCardForm {
public:
    static constexpr ui::Size kCellSize{90.5, 44};
    static constexpr double kRowHeight = 50;
    // The button inside a cell.
    static const ui::Rect kCellButtonFrame;
    // Card number and password: ASCII letters and digits, at most this many.
    static constexpr std::size_t kMaxCardTextLength = 64;

    struct Placement {
        int perRow;
        double gapX;
        double left;
        double gapY;
    };
    static const Placement& placementFor(BottomViewLayout::Case layoutCase);
    // Where amount cell `index` stands in the amount grid.
    static ui::Rect cellFrame(BottomViewLayout::Case layoutCase, int index);
    // The background of the cells' buttons in this row.
    static ui::Color rowColour(int row);

    // The method's amounts from its "cfl", by their index there; nothing unless "cfl" holds a
    // ",". A piece that is not a decimal number is left out, its index skipped.
    struct Amount {
        int index;
        std::string text;
    };
    static std::vector<Amount> amountsOf(const nlohmann::json& method);
    // The amount with two decimals, rounded half up, worked on the text itself; nothing for a
    // text that is not a decimal number (digits, optionally a point and more digits).
    static std::optional<std::string> twoDecimals(std::string_view amount);

    // What the submit found wrong, as the alert's message; nothing when the card may be sent.
    static std::optional<std::string> refusal(std::string_view cardNumber,
                                              std::string_view cardPassword, bool hasAmounts,
                                              bool amountChosen);
    // "cardfee": the chosen amount of the method with two decimals, or without amounts the
    // order's amount as shown.
    static std::optional<std::string> cardFee(const nlohmann::json& method, int chosenAmount,
                                              const std::string& orderAmount);

    PrepaidCardForm(BottomView& page, AppSettings settings)
        : page_(page), settings_(std::move(settings)) {}

    // The submit and more-amounts buttons act on the form; once, when the page is built.
    void wireButtons();
    // A card method was tapped: the form for it, empty, with no amount chosen, scrolled to.
    void openFor(int methodIndex);
    void showPrepaidCard();
    // The tips, the remark and the amount cells of the method at `methodIndex`.
    void initializeChooseMoney(int methodIndex);
    // Places the amount cells, one row shown, and the form under them.
    void setChooseMoneyValue();
    void selectMoney(const ui::View& button);
    // Opens the amount grid to all its rows, or closes it to the first.
    void clickMoreMoney();
    void submitAction();

private:
    std::shared_ptr<ui::ImageView> makeCell(const Amount& amount);
    const nlohmann::json* chosenMethod() const;
    // The scrolling page's content ends 15 points under the form.
    void fitContentToForm();
    void scrollToAmounts();
    // False when the method has no amounts to show.
    bool openAmountGrid();
    void closeAmountGrid();
    static void alert(const std::string& message);

    BottomView& page_;
    const AppSettings settings_;
};
