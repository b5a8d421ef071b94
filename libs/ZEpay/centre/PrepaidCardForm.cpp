#include "libs/ZEpay/centre/PrepaidCardForm.h"

#include <algorithm>

#include "libs/ZEpay/centre/PayViews.h"
#include "libs/ZEpay/centre/SelectionMark.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"

namespace {

using Case = BottomViewLayout::Case;

// One row per layout case, in the order of the enumeration; a tablet places its cells alike in
// either width.
const PrepaidCardForm::Placement kPlacements[] = {
    {3, 3, 0, 6},
    {5, 3, 0, 6},
    {6, 12, 5, 6},
    {6, 12, 5, 6},
};

const ui::Color kRowColours[] = {
    ui::Color::rgb255(192, 202, 175), ui::Color::rgb255(205, 201, 226),
    ui::Color::rgb255(175, 193, 201), ui::Color::rgb255(227, 176, 178),  // every later row
};

const ui::Color kFormCaption = ui::Color::rgb255(46, 46, 46);
const ui::Color kFormTip = ui::Color::rgb255(156, 156, 156);

constexpr double kFormUnderAmounts = 15;
constexpr double kFormUnderAmountTitle = 6;
constexpr double kMoneyTitleGap = 12;
constexpr ui::Size kMoneyTitle{200, 16};
constexpr double kMoneyAreaGap = 6;
constexpr double kMoneyAreaHeight = 78;
constexpr double kMoneyRowHeight = 44;
constexpr double kMoreButtonInset = 82;
constexpr double kMoreButtonGap = 16;
constexpr ui::Size kMoreButton{77, 15};
constexpr ui::Size kFormCaptionSize{100, 16};
constexpr double kTipGap = 3;
constexpr double kTipWidth = 123;
constexpr double kFieldGap = 7;
constexpr ui::Size kField{276, 30};
constexpr double kRemarkIndent = 5;
constexpr double kRemarkGap = 8;
constexpr double kRemarkWidth = 278;
constexpr double kSubmitGap = 12;
constexpr ui::Size kSubmit{106, 37};

const char* const kEmptyFields = "账号或密码不能为空";
const char* const kNoAmount = "请选择金额";
// The card texts go unescaped into the request's plain text, where any other character could
// add parameters of its own.
const char* const kBadCardText = "卡号和密码只能由字母和数字组成，且不能超过64位";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isCardText(std::string_view text) {
    return !text.empty() && text.size() <= PrepaidCardForm::kMaxCardTextLength &&
           std::ranges::all_of(text, [](char c) {
               return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

// Adds one to a text of decimal digits.
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string tipFor(const nlohmann::json& method, std::string_view key) {
    const auto tip = ns::Value::stringForKey(method, key);
    return tip ? "(" + *tip + ")" : "";
}

std::string remarkFor(const nlohmann::json& method) {
    std::string remark = ns::Value::stringForKey(method, "ctl").value_or("");
    const std::string lineBreak = "<br>";
    for (auto at = remark.find(lineBreak); at != std::string::npos;
         at = remark.find(lineBreak, at + 1)) {
        remark.replace(at, lineBreak.size(), "\n");
    }
    return remark;
}

void moveUnder(ui::View& view, const ui::View& above, double gap) {
    auto frame = view.frame();
    frame.origin.y = above.frame().maxY() + gap;
    view.setFrame(frame);
}

std::shared_ptr<CustomTextFieldEx> makeCardField(int tag) {
    auto field = std::make_shared<CustomTextFieldEx>();
    field->setBackground(PayViews::picture("inputField.png"));
    field->textField()->setTag(tag);
    return field;
}

// The remark's height wrapped at word boundaries within the label's width as the pass begins,
// without a height limit.
double remarkHeight(const ui::Label& remark) {
    ui::TextLimits limits;
    limits.width = remark.bounds().width();
    limits.lineBreak = ui::LineBreakMode::WordWrap;
    return ui::TextMeasurer::shared().measure(remark.text(), remark.font(), limits).height;
}

// The button a cell holds, first of its subviews.
ui::View* cellButton(const ui::View& cell) {
    return cell.subviews().empty() ? nullptr : cell.subviews().front().get();
}

}  // namespace

const ui::Rect PrepaidCardForm::kCellButtonFrame{6, 3, 79, 34};

const PrepaidCardForm::Placement& PrepaidCardForm::placementFor(Case layoutCase) {
    return kPlacements[static_cast<int>(layoutCase)];
}

ui::Rect PrepaidCardForm::cellFrame(Case layoutCase, int index) {
    const Placement& placement = placementFor(layoutCase);
    const int column = index % placement.perRow;
    const int row = index / placement.perRow;
    return ui::Rect({(kCellSize.width + placement.gapX) * column + placement.left,
                     row * (kCellSize.height + placement.gapY)},
                    kCellSize);
}

ui::Color PrepaidCardForm::rowColour(int row) {
    return kRowColours[std::clamp(row, 0, static_cast<int>(std::size(kRowColours)) - 1)];
}

std::vector<PrepaidCardForm::Amount> PrepaidCardForm::amountsOf(const nlohmann::json& method) {
    const auto faceValues = ns::Value::stringForKey(method, "cfl");
    if (!faceValues || faceValues->find(',') == std::string::npos) return {};
    std::vector<Amount> amounts;
    std::size_t start = 0;
    for (int index = 0;; ++index) {
        const auto end = faceValues->find(',', start);
        auto piece = faceValues->substr(start, end - start);
        if (twoDecimals(piece)) amounts.push_back({index, std::move(piece)});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return amounts;
}

std::optional<std::string> PrepaidCardForm::twoDecimals(std::string_view amount) {
    const auto point = amount.find('.');
    const auto whole = amount.substr(0, point);
    const auto fraction =
        point == std::string_view::npos ? std::string_view{} : amount.substr(point + 1);
    if (!isDigits(whole) || (point != std::string_view::npos && !isDigits(fraction))) {
        return std::nullopt;
    }
    // The amount in hundredths, then rounded on the third decimal.
    std::string hundredths(whole);
    hundredths += (std::string(fraction.substr(0, 2)) + "00").substr(0, 2);
    if (fraction.size() > 2 && fraction[2] >= '5') increment(hundredths);
    const auto firstKept = std::min(hundredths.find_first_not_of('0'), hundredths.size() - 3);
    hundredths.erase(0, firstKept);
    return hundredths.substr(0, hundredths.size() - 2) + "." +
           hundredths.substr(hundredths.size() - 2);
}

std::optional<std::string> PrepaidCardForm::refusal(std::string_view cardNumber,
                                                    std::string_view cardPassword, bool hasAmounts,
                                                    bool amountChosen) {
    if (cardNumber.empty() || cardPassword.empty()) return kEmptyFields;
    if (!isCardText(cardNumber) || !isCardText(cardPassword)) return kBadCardText;
    if (hasAmounts && !amountChosen) return kNoAmount;
    return std::nullopt;
}

std::optional<std::string> PrepaidCardForm::cardFee(const nlohmann::json& method, int chosenAmount,
                                                    const std::string& orderAmount) {
    const auto amounts = amountsOf(method);
    if (amounts.empty()) return orderAmount;
    const auto chosen = std::ranges::find(amounts, chosenAmount, &Amount::index);
    if (chosen == amounts.end()) return std::nullopt;
    return twoDecimals(chosen->text);
}

std::shared_ptr<PrepaidCardForm> PrepaidCardForm::create() {
    auto form = std::make_shared<PrepaidCardForm>(Key{});
    for (const auto& field : {form->userNameField_, form->passwordField_}) {
        field->textField()->setDelegate(form);
    }
    return form;
}

PrepaidCardForm::PrepaidCardForm(Key) {
    buildCardForm();
    buildMoneyArea();
}

void PrepaidCardForm::buildCardForm() {
    cardInfoView_ = std::make_shared<ui::View>();
    cardInfoView_->setHidden(true);
    const ui::Font caption = ui::Font::systemFont(14);
    const ui::Font tip = ui::Font::systemFont(12);
    userNametitle_ = PayViews::label("请输入充值卡号", caption, kFormCaption);
    userNameTip_ = PayViews::label("", tip, kFormTip);
    userNameField_ = makeCardField(kCardNumberFieldTag);
    userNameField_->textField()->setKeyboardType(ui::KeyboardType::AsciiCapable);
    passwordtitle_ = PayViews::label("请输入充值密码", caption, kFormCaption);
    passwordTip_ = PayViews::label("", tip, kFormTip);
    passwordField_ = makeCardField(kCardPasswordFieldTag);
    passwordField_->textField()->setSecureTextEntry(true);
    remarkLabel_ = PayViews::label("", tip, kFormTip);
    remarkLabel_->setNumberOfLines(5);
    submitBtn_ = std::make_shared<ui::Button>();
    submitBtn_->setBackgroundImage(PayViews::picture("submit.png"), ui::ControlState::Normal);
    // The form owns the button, so it outlives every tap.
    submitBtn_->addTarget(
        this, [this](ui::Control&) { submitAction(); }, ui::ControlEvent::TouchUpInside);
    for (const std::shared_ptr<ui::View>& part :
         {std::shared_ptr<ui::View>(userNametitle_), std::shared_ptr<ui::View>(userNameTip_),
          std::shared_ptr<ui::View>(userNameField_), std::shared_ptr<ui::View>(passwordtitle_),
          std::shared_ptr<ui::View>(passwordTip_), std::shared_ptr<ui::View>(passwordField_),
          std::shared_ptr<ui::View>(remarkLabel_), std::shared_ptr<ui::View>(submitBtn_)}) {
        cardInfoView_->addSubview(part);
    }
}

void PrepaidCardForm::buildMoneyArea() {
    selectMoneyTitle_ = PayViews::label("请选择面额", ui::Font::systemFont(14), ui::Color::black());
    selectMoneyTitle_->setHidden(true);
    selectMoneyBackground_ = std::make_shared<ui::View>();
    selectMoneyBackground_->setHidden(true);
    selectMoneyView_ = std::make_shared<ui::View>();
    selectMoneyView_->setClipsToBounds(true);
    selectMoneyBackground_->addSubview(selectMoneyView_);
    showMoreMoneyBtn_ = std::make_shared<ui::Button>();
    showMoreMoneyBtn_->setTag(kMoneyGridCollapsed);
    showMoreMoneyBtn_->setBackgroundImage(PayViews::picture("showMore.png"),
                                          ui::ControlState::Normal);
    showMoreMoneyBtn_->addTarget(
        this, [this](ui::Control&) { clickMoreMoney(); }, ui::ControlEvent::TouchUpInside);
    selectMoneyBackground_->addSubview(showMoreMoneyBtn_);
}

void PrepaidCardForm::place(Case layoutCase, double amountTitleX, const ui::Rect& methodArea) {
    layoutCase_ = layoutCase;
    placeMoneyArea(amountTitleX, methodArea);
    placeCardForm();
}

// The amount title and the amount area with one row of amounts.
void PrepaidCardForm::placeMoneyArea(double titleX, const ui::Rect& methodArea) {
    using Layout = BottomViewLayout;
    selectMoneyTitle_->setFrame(Layout::below(methodArea, titleX, kMoneyTitleGap, kMoneyTitle));
    selectMoneyBackground_->setFrame(Layout::below(selectMoneyTitle_->frame(), methodArea.x(),
                                                   kMoneyAreaGap,
                                                   {methodArea.width(), kMoneyAreaHeight}));
    const double areaWidth = methodArea.width();
    selectMoneyView_->setFrame(ui::Rect(0, 0, areaWidth, kMoneyRowHeight));
    showMoreMoneyBtn_->setFrame(Layout::below(selectMoneyView_->frame(),
                                              areaWidth - kMoreButtonInset, kMoreButtonGap,
                                              kMoreButton));
}

void PrepaidCardForm::placeCardForm() {
    using Layout = BottomViewLayout;
    const double remark = remarkHeight(*remarkLabel_);
    const ui::Rect nameTitle({0, 0}, kFormCaptionSize);
    userNametitle_->setFrame(nameTitle);
    const auto tipBeside = [](const ui::Rect& caption) {
        return ui::Rect(caption.maxX() + kTipGap, caption.y(), kTipWidth, caption.height());
    };
    userNameTip_->setFrame(tipBeside(nameTitle));
    userNameField_->setFrame(Layout::below(userNameTip_->frame(), 0, kFieldGap, kField));
    passwordtitle_->setFrame(
        Layout::below(userNameField_->frame(), 0, kFieldGap, kFormCaptionSize));
    passwordTip_->setFrame(tipBeside(passwordtitle_->frame()));
    passwordField_->setFrame(Layout::below(passwordTip_->frame(), 0, kFieldGap, kField));
    remarkLabel_->setFrame(Layout::below(passwordField_->frame(), kRemarkIndent, kRemarkGap,
                                         {kRemarkWidth, remark}));

    const ui::Rect moneyArea = selectMoneyBackground_->frame();
    submitBtn_->setFrame(Layout::below(remarkLabel_->frame(),
                                       Layout::centred(moneyArea.width(), kSubmit.width),
                                       kSubmitGap, kSubmit));
    cardInfoView_->setFrame(Layout::below(moneyArea, moneyArea.x(), kFormUnderAmounts,
                                          {moneyArea.width(), submitBtn_->frame().maxY()}));
}

void PrepaidCardForm::openFor(const nlohmann::json& method) {
    showPrepaidCard();
    chooseMoneyArray_.clear();
    selectPayMoney_ = -1;
    userNameTip_->setText(tipFor(method, "cnl"));
    passwordTip_->setText(tipFor(method, "cpl"));
    remarkLabel_->setText(remarkFor(method));
    for (const auto& amount : amountsOf(method)) chooseMoneyArray_.push_back(makeCell(amount));
}

void PrepaidCardForm::showPrepaidCard() {
    cardInfoView_->setHidden(false);
    selectMoneyTitle_->setHidden(false);
    selectMoneyBackground_->setHidden(false);
}

std::shared_ptr<ui::ImageView> PrepaidCardForm::makeCell(const Amount& amount) {
    auto cell = std::make_shared<ui::ImageView>(PayViews::picture("moneySelect.png"));
    cell->setTag(amount.index);
    cell->setUserInteractionEnabled(true);
    cell->setFrame(ui::Rect({0, 0}, kCellSize));
    auto button = std::make_shared<ui::Button>(kCellButtonFrame);
    button->setTag(amount.index);
    button->addTarget(
        this, [this](ui::Control& sender) { selectMoney(sender); },
        ui::ControlEvent::TouchUpInside);
    auto label = std::make_shared<ui::Label>();
    label->setFrame(button->bounds());
    label->setText(amount.text);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clear());
    button->addSubview(label);
    cell->addSubview(button);
    return cell;
}

void PrepaidCardForm::setMoreButtonState(int tag) {
    showMoreMoneyBtn_->setTag(tag);
    showMoreMoneyBtn_->setBackgroundImage(
        PayViews::picture(tag == kMoneyGridExpanded ? "closeMore.png" : "showMore.png"),
        ui::ControlState::Normal);
}

void PrepaidCardForm::setChooseMoneyValue() {
    if (showMoreMoneyBtn_->tag() == kMoneyGridExpanded) setMoreButtonState(kMoneyGridCollapsed);
    const auto oldCells = selectMoneyView_->subviews();  // a copy: removing changes the list
    for (const auto& cell : oldCells) cell->removeFromSuperview();

    if (chooseMoneyArray_.empty()) {
        selectMoneyBackground_->setHidden(true);
        selectMoneyTitle_->setHidden(true);
        moveUnder(*cardInfoView_, *selectMoneyTitle_, kFormUnderAmountTitle);
        return;
    }
    moveUnder(*cardInfoView_, *selectMoneyBackground_, kFormUnderAmounts);
    showPrepaidCard();
    const int perRow = placementFor(layoutCase_).perRow;
    for (int index = 0; index < static_cast<int>(chooseMoneyArray_.size()); ++index) {
        const auto& cell = chooseMoneyArray_[static_cast<std::size_t>(index)];
        cell->setFrame(cellFrame(layoutCase_, index));
        cell->setUserInteractionEnabled(true);
        if (auto* button = cellButton(*cell)) button->setBackgroundColor(rowColour(index / perRow));
        selectMoneyView_->addSubview(cell);
    }
}

void PrepaidCardForm::selectMoney(const ui::View& button) {
    selectPayMoney_ = button.tag();
    for (const auto& cell : selectMoneyView_->subviews()) {
        auto* cellsButton = cellButton(*cell);
        if (!cellsButton) continue;
        if (cell->tag() == button.tag()) {
            SelectionMark::place(*cellsButton, "ZE_PayImg.bundle/moneyTheSelect.png");
        } else {
            SelectionMark::remove(*cellsButton);
        }
    }
}

void PrepaidCardForm::clickMoreMoney() {
    if (showMoreMoneyBtn_->tag() == kMoneyGridCollapsed) {
        // Opening a method without amounts changes only the button's looks.
        if (!openAmountGrid()) return;
    } else {
        closeAmountGrid();
    }
    moveUnder(*cardInfoView_, *selectMoneyBackground_, kFormUnderAmounts);
    if (onResize) onResize();
}

bool PrepaidCardForm::openAmountGrid() {
    setMoreButtonState(kMoneyGridExpanded);
    const int cells = static_cast<int>(chooseMoneyArray_.size());
    if (cells == 0) return false;
    const int perRow = placementFor(layoutCase_).perRow;
    const int rows = (cells + perRow - 1) / perRow;

    // The grid grows to all its rows; the button and the area's bottom move down with it.
    auto gridFrame = selectMoneyView_->frame();
    const double growth = rows * kRowHeight - gridFrame.height();
    gridFrame.size.height = rows * kRowHeight;
    selectMoneyView_->setFrame(gridFrame);
    auto buttonFrame = showMoreMoneyBtn_->frame();
    buttonFrame.origin.y += growth;
    showMoreMoneyBtn_->setFrame(buttonFrame);
    auto areaFrame = selectMoneyBackground_->frame();
    areaFrame.size.height = buttonFrame.maxY();
    selectMoneyBackground_->setFrame(areaFrame);
    return true;
}

// Back to one row under the amount title; the area keeps its x and width.
void PrepaidCardForm::closeAmountGrid() {
    setMoreButtonState(kMoneyGridCollapsed);
    const ui::Rect area = selectMoneyBackground_->frame();
    placeMoneyArea(selectMoneyTitle_->frame().x(),
                   ui::Rect(area.x(), selectMoneyTitle_->frame().y() - kMoneyTitleGap,
                            area.width(), 0));
}

void PrepaidCardForm::submitAction() {
    const auto& cardNumber = userNameField_->textField()->text();
    const auto& cardPassword = passwordField_->textField()->text();
    if (const auto message = refusal(cardNumber, cardPassword, !chooseMoneyArray_.empty(),
                                     selectPayMoney_ != -1)) {
        alert(*message);
        return;
    }
    const auto* method = chosenMethod ? chosenMethod() : nullptr;
    if (!method) {
        ns::log("pay: sdkmpd not sent, no card method is chosen");
        return;
    }
    const auto fee = cardFee(*method, selectPayMoney_, orderAmount ? orderAmount() : "");
    if (!fee) {
        ns::log("pay: sdkmpd not sent, the chosen amount is not offered");
        return;
    }
    if (onSubmit) {
        onSubmit(ns::Value::stringForKey(*method, "code").value_or(""),
                 {*fee, cardNumber, cardPassword});
    }
}

void PrepaidCardForm::removeTextFieldResponder() {
    for (const auto& field : {passwordField_, userNameField_}) {
        if (field->textField()->isFirstResponder()) field->textField()->resignFirstResponder();
    }
}

void PrepaidCardForm::clearFields() {
    userNameField_->textField()->setText("");
    passwordField_->textField()->setText("");
}

void PrepaidCardForm::reset() {
    cardInfoView_->setHidden(true);
    selectMoneyTitle_->setHidden(true);
    selectMoneyBackground_->setHidden(true);
    clearFields();
    selectPayMoney_ = -1;
    chooseMoneyArray_.clear();
    removeTextFieldResponder();
}

bool PrepaidCardForm::textFieldShouldBeginEditing(ui::TextField& field) {
    clickFieldTag_ = field.tag();
    return true;
}

void PrepaidCardForm::alert(const std::string& message) {
    std::make_shared<ui::AlertView>("提示", message, std::weak_ptr<ui::AlertViewDelegate>{}, "确定")
        ->show();
}
