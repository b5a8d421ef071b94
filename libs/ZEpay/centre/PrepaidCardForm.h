#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/centre/BottomViewLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

class CustomTextFieldEx;

// The payment centre page's prepaid-card form: the card number and password fields with the
// chosen card method's tips and remark, the submit button, and above them the method's amounts
// as cells in rows (one row shown until the more-amounts button opens the rest) with the amount
// chosen. It builds and places its views, keeps the amounts, the amount chosen and the field
// being edited, and reports a submit that passes its checks through `onSubmit`. The checks, the
// amounts and the card fee are functions a test can call without the form. The page adds the
// amount title, the amount area and the form to its scrolling page. Main thread only.
class PrepaidCardForm : public ui::TextFieldDelegate {
    struct Key {};

public:
    static constexpr ui::Size kCellSize{90.5, 44};
    static constexpr double kRowHeight = 50;
    // The button inside a cell.
    static const ui::Rect kCellButtonFrame;
    // Card number and password: ASCII letters and digits, at most this many.
    static constexpr std::size_t kMaxCardTextLength = 64;
    // The fields' tags, by which the keyboard handling tells them apart.
    static constexpr int kCardNumberFieldTag = 1;
    static constexpr int kCardPasswordFieldTag = 2;
    // The more-amounts button's tag: one row of amounts shown, or all of them.
    static constexpr int kMoneyGridCollapsed = 1;
    static constexpr int kMoneyGridExpanded = 2;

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

    static std::shared_ptr<PrepaidCardForm> create();
    explicit PrepaidCardForm(Key);

    // The card method chosen on the page, and the order's amount as shown, read at submit.
    std::function<const nlohmann::json*()> chosenMethod;
    std::function<std::string()> orderAmount;
    // A card that passed the checks, with its method's code.
    std::function<void(const std::string& code, const PayEnvelope::Card& card)> onSubmit;
    // The amount grid opened or closed: the form moved and the page's content must follow.
    std::function<void()> onResize;

    // The amount title and area under the method area, and the form's own parts; the amounts
    // follow with setChooseMoneyValue.
    void place(BottomViewLayout::Case layoutCase, double amountTitleX, const ui::Rect& methodArea);
    // A card method was chosen: the form for it, empty, with no amount chosen; the next
    // placement puts its amounts and its remark's height in place.
    void openFor(const nlohmann::json& method);
    void showPrepaidCard();
    // Places the amount cells, one row shown, and the form under them.
    void setChooseMoneyValue();
    void selectMoney(const ui::View& button);
    // Opens the amount grid to all its rows, or closes it to the first.
    void clickMoreMoney();
    void submitAction();
    // Both fields give the keyboard up.
    void removeTextFieldResponder();
    void clearFields();
    // The order ended: the form hidden and empty, no amounts.
    void reset();

    // Keeps the tag of the field about to be edited in clickFieldTag.
    bool textFieldShouldBeginEditing(ui::TextField& field) override;

    // -1: no amount chosen.
    int selectPayMoney() const { return selectPayMoney_; }
    int clickFieldTag() const { return clickFieldTag_; }
    // The amount cells of the chosen card method, in amount order.
    std::vector<std::shared_ptr<ui::ImageView>>& chooseMoneyArray() { return chooseMoneyArray_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& chooseMoneyArray() const {
        return chooseMoneyArray_;
    }

    const std::shared_ptr<ui::View>& cardInfoView() const { return cardInfoView_; }
    const std::shared_ptr<ui::Label>& userNametitle() const { return userNametitle_; }
    const std::shared_ptr<ui::Label>& userNameTip() const { return userNameTip_; }
    const std::shared_ptr<CustomTextFieldEx>& userNameField() const { return userNameField_; }
    const std::shared_ptr<ui::Label>& passwordtitle() const { return passwordtitle_; }
    const std::shared_ptr<ui::Label>& passwordTip() const { return passwordTip_; }
    const std::shared_ptr<CustomTextFieldEx>& passwordField() const { return passwordField_; }
    const std::shared_ptr<ui::Label>& remarkLabel() const { return remarkLabel_; }
    const std::shared_ptr<ui::Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<ui::Label>& selectMoneyTitle() const { return selectMoneyTitle_; }
    const std::shared_ptr<ui::View>& selectMoneyBackground() const {
        return selectMoneyBackground_;
    }
    const std::shared_ptr<ui::View>& selectMoneyView() const { return selectMoneyView_; }
    const std::shared_ptr<ui::Button>& showMoreMoneyBtn() const { return showMoreMoneyBtn_; }

private:
    void buildCardForm();
    void buildMoneyArea();
    void placeMoneyArea(double titleX, const ui::Rect& methodArea);
    void placeCardForm();
    std::shared_ptr<ui::ImageView> makeCell(const Amount& amount);
    // False when the method has no amounts to show.
    bool openAmountGrid();
    void closeAmountGrid();
    void setMoreButtonState(int tag);
    static void alert(const std::string& message);

    BottomViewLayout::Case layoutCase_ = BottomViewLayout::Case::PhoneNarrow;
    int selectPayMoney_ = -1;
    int clickFieldTag_ = 0;
    std::vector<std::shared_ptr<ui::ImageView>> chooseMoneyArray_;

    std::shared_ptr<ui::View> cardInfoView_;
    std::shared_ptr<ui::Label> userNametitle_;
    std::shared_ptr<ui::Label> userNameTip_;
    std::shared_ptr<CustomTextFieldEx> userNameField_;
    std::shared_ptr<ui::Label> passwordtitle_;
    std::shared_ptr<ui::Label> passwordTip_;
    std::shared_ptr<CustomTextFieldEx> passwordField_;
    std::shared_ptr<ui::Label> remarkLabel_;
    std::shared_ptr<ui::Button> submitBtn_;
    std::shared_ptr<ui::Label> selectMoneyTitle_;
    std::shared_ptr<ui::View> selectMoneyBackground_;
    std::shared_ptr<ui::View> selectMoneyView_;
    std::shared_ptr<ui::Button> showMoreMoneyBtn_;
};
