/*
 * Runs the prepaid-card part of the payment page. It turns the chosen card method's JSON into
 * tips, a remark and amount cells, lays the cells out in coloured rows, opens and closes the
 * amount grid, tracks the chosen amount and sends the card. The free helpers and static functions
 * parse, check and do geometry without any views. The members apply them to the page's views
 * through page_.
 */
#include "libs/ZEpay/centre/PrepaidCardForm.h"

#include <algorithm>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/SelectionMark.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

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

// Picked by rowColour, with the row number clamped to this range.
const ui::Color kRowColours[] = {
    ui::Color::rgb255(192, 202, 175), ui::Color::rgb255(205, 201, 226),
    ui::Color::rgb255(175, 193, 201), ui::Color::rgb255(227, 176, 178),  // every later row
};

// The gap between the amount area's bottom and the card form while amounts are shown.
constexpr double kFormUnderAmounts = 15;
// The smaller gap used when the method has no amounts, so the form moves up under the hidden
// amount title.
constexpr double kFormUnderAmountTitle = 6;
constexpr double kContentBottomMargin = 15;

const char* const kEmptyFields = "账号或密码不能为空";
const char* const kNoAmount = "请选择金额";
// The card texts go unescaped into the request's plain text, where any other character could
// add parameters of its own.
const char* const kBadCardText = "卡号和密码只能由字母和数字组成，且不能超过64位";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks byte by byte, so any non-ASCII character fails because its UTF-8 bytes are all outside
// these ranges. The 64 limit counts bytes.
bool isCardText(std::string_view text) {
    return !text.empty() && text.size() <= PrepaidCardForm::kMaxCardTextLength &&
           std::ranges::all_of(text, [](char c) {
               return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// An empty text fails, which makes twoDecimals refuse ".5" and "5.".
bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

// Adds one to a text of decimal digits.
void increment(std::string& digits) {
    // Carries from the last digit leftwards: "129" becomes "130". If every digit was 9, they all
    // turn to 0 and a 1 is prepended, so "99" becomes "100".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The text under key in parentheses, so "abc" gives "(abc)". When the key is absent, the tip label
// gets an empty text.
std::string tipFor(const nlohmann::json& method, std::string_view key) {
    const auto tip = ns::Value::stringForKey(method, key);
    return tip ? "(" + *tip + ")" : "";
}

// Takes "ctl", or an empty text, and turns every "<br>" into a newline. Each search resumes just
// past the inserted newline.
std::string remarkFor(const nlohmann::json& method) {
    std::string remark = ns::Value::stringForKey(method, "ctl").value_or("");
    const std::string lineBreak = "<br>";
    for (auto at = remark.find(lineBreak); at != std::string::npos;
         at = remark.find(lineBreak, at + 1)) {
        remark.replace(at, lineBreak.size(), "\n");
    }
    return remark;
}

// Keeps the view's x and size and only moves its top to the bottom of above plus gap.
void moveUnder(ui::View& view, const ui::View& above, double gap) {
    auto frame = view.frame();
    frame.origin.y = above.frame().maxY() + gap;
    view.setFrame(frame);
}

// The button a cell holds, first of its subviews.
ui::View* cellButton(const ui::View& cell) {
    // Gives nullptr for a cell without subviews, which each caller here skips.
    return cell.subviews().empty() ? nullptr : cell.subviews().front().get();
}

}  // namespace

const ui::Rect PrepaidCardForm::kCellButtonFrame{6, 3, 79, 34};

// Indexes kPlacements by the enumerator's value, so the table's four rows must follow the
// enumeration's order. Each row holds perRow, gapX, left and gapY.
const PrepaidCardForm::Placement& PrepaidCardForm::placementFor(Case layoutCase) {
    return kPlacements[static_cast<int>(layoutCase)];
}

// With the second placement (5 per row, gapX 3, left 0, gapY 6), index 7 is column 2, row 1. That
// gives x = (90.5 + 3) * 2 = 187 and y = 1 * (44 + 6) = 50. The row pitch of 50 matches the
// kRowHeight used by openAmountGrid.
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

// Numbers every comma-separated piece, kept or not. "10,abc,20.5" gives {0, "10"} and {2, "20.5"};
// the original piece is stored, and twoDecimals only judges it. A lone value with no comma gives
// no amounts.
std::vector<PrepaidCardForm::Amount> PrepaidCardForm::amountsOf(const nlohmann::json& method) {
    const auto faceValues = ns::Value::stringForKey(method, "cfl");
    if (!faceValues || faceValues->find(',') == std::string::npos) return {};
    std::vector<Amount> amounts;
    std::size_t start = 0;
    for (int index = 0;; ++index) {
        const auto end = faceValues->find(',', start);
        // When end is npos, substr takes the rest of the text.
        auto piece = faceValues->substr(start, end - start);
        if (twoDecimals(piece)) amounts.push_back({index, std::move(piece)});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return amounts;
}

// Splits at the first point, so "1.2.3" fails because "2.3" is not all digits. A sign or an empty
// side fails as well.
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
    // Pads or cuts the fraction to two digits: "7.5" gives "750", and "12.345" gives "1234".
    hundredths += (std::string(fraction.substr(0, 2)) + "00").substr(0, 2);
    // Only the third decimal decides, half up: "1234" becomes "1235", and "9.995" carries from
    // "999" to "1000".
    if (fraction.size() > 2 && fraction[2] >= '5') increment(hundredths);
    // Drops leading zeros but keeps at least three digits, so one stays before the point. "007.5"
    // keeps "750" for 7.50, and "0.05" keeps "005" for 0.05.
    const auto firstKept = std::min(hundredths.find_first_not_of('0'), hundredths.size() - 3);
    hundredths.erase(0, firstKept);
    return hundredths.substr(0, hundredths.size() - 2) + "." +
           hundredths.substr(hundredths.size() - 2);
}

// The order decides the message: empty fields are reported before bad characters. An amount is
// demanded only when the method has amounts.
std::optional<std::string> PrepaidCardForm::refusal(std::string_view cardNumber,
                                                    std::string_view cardPassword, bool hasAmounts,
                                                    bool amountChosen) {
    if (cardNumber.empty() || cardPassword.empty()) return kEmptyFields;
    if (!isCardText(cardNumber) || !isCardText(cardPassword)) return kBadCardText;
    if (hasAmounts && !amountChosen) return kNoAmount;
    return std::nullopt;
}

// Without amounts, the order's amount passes through unformatted. Otherwise chosenAmount is
// matched against the "cfl" index, which is also the cells' tag, so -1 or a skipped index gives
// nothing.
std::optional<std::string> PrepaidCardForm::cardFee(const nlohmann::json& method, int chosenAmount,
                                                    const std::string& orderAmount) {
    const auto amounts = amountsOf(method);
    if (amounts.empty()) return orderAmount;
    const auto chosen = std::ranges::find(amounts, chosenAmount, &Amount::index);
    if (chosen == amounts.end()) return std::nullopt;
    return twoDecimals(chosen->text);
}

void PrepaidCardForm::wireButtons() {
    // The page owns the buttons and this form alike, so the form outlives every tap.
    page_.submitBtn()->addTarget(
        this, [this](ui::Control&) { page_.submitAction(); }, ui::ControlEvent::TouchUpInside);
    page_.showMoreMoneyBtn()->addTarget(
        this, [this](ui::Control&) { page_.clickMoreMoney(); }, ui::ControlEvent::TouchUpInside);
}

// Each step reads what the one before set: the cells must exist before they are placed, and the
// content size must be final before the scroll reads it.
void PrepaidCardForm::openFor(int methodIndex) {
    page_.showPrepaidCard();
    page_.initializeChooseMoney(methodIndex);
    page_.setChooseMoneyValue();
    fitContentToForm();
    scrollToAmounts();
}

void PrepaidCardForm::showPrepaidCard() {
    page_.cardInfoView()->setHidden(false);
    page_.selectMoneyTitle()->setHidden(false);
    page_.selectMoneyBackground()->setHidden(false);
}

// Clears the cells and the choice before checking the index, so a bad index leaves no amounts, and
// setChooseMoneyValue then hides the amount area.
void PrepaidCardForm::initializeChooseMoney(int methodIndex) {
    page_.chooseMoneyArray().clear();
    page_.setSelectPayMoney(-1);
    const auto& methods = page_.payTypeList();
    if (methodIndex < 0 || static_cast<std::size_t>(methodIndex) >= methods.size()) {
        ns::log("pay: no card method at index " + std::to_string(methodIndex));
        return;
    }
    const auto& method = methods[static_cast<std::size_t>(methodIndex)];
    page_.userNameTip()->setText(tipFor(method, "cnl"));
    page_.passwordTip()->setText(tipFor(method, "cpl"));
    page_.remarkLabel()->setText(remarkFor(method));
    // The remark's height changes the form.
    page_.layoutSubviews2();
    for (const auto& amount : amountsOf(method)) {
        page_.chooseMoneyArray().push_back(makeCell(amount));
    }
}

// Both the cell and its button carry the amount's "cfl" index as their tag. selectMoney takes the
// tapped button's tag as the choice and compares it with each cell's tag.
std::shared_ptr<ui::ImageView> PrepaidCardForm::makeCell(const Amount& amount) {
    auto cell =
        std::make_shared<ui::ImageView>(ui::Image::named("ZE_PayImg.bundle/moneySelect.png"));
    cell->setTag(amount.index);
    cell->setUserInteractionEnabled(true);
    cell->setFrame(ui::Rect({0, 0}, kCellSize));
    auto button = std::make_shared<ui::Button>(kCellButtonFrame);
    button->setTag(amount.index);
    button->addTarget(
        this, [this](ui::Control& sender) { page_.selectMoney(sender); },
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

// Puts the more button back to collapsed, so the next tap opens the grid. It then rebuilds the
// grid from chooseMoneyArray, with every cell added.
void PrepaidCardForm::setChooseMoneyValue() {
    auto& moreButton = *page_.showMoreMoneyBtn();
    if (moreButton.tag() == BottomView::kMoneyGridExpanded) {
        moreButton.setTag(BottomView::kMoneyGridCollapsed);
        moreButton.setBackgroundImage(ui::Image::named("ZE_PayImg.bundle/showMore.png"),
                                      ui::ControlState::Normal);
    }
    auto& grid = *page_.selectMoneyView();
    const auto oldCells = grid.subviews();  // a copy: removing changes the list
    for (const auto& cell : oldCells) cell->removeFromSuperview();

    const auto& cells = page_.chooseMoneyArray();
    if (cells.empty()) {
        page_.selectMoneyBackground()->setHidden(true);
        page_.selectMoneyTitle()->setHidden(true);
        moveUnder(*page_.cardInfoView(), *page_.selectMoneyTitle(), kFormUnderAmountTitle);
        return;
    }
    moveUnder(*page_.cardInfoView(), *page_.selectMoneyBackground(), kFormUnderAmounts);
    // Unhides the title and area that an earlier method without amounts may have hidden.
    page_.showPrepaidCard();
    const Case layoutCase = BottomViewLayout::caseFor(page_.isPAD(), page_.bounds().width());
    const int perRow = placementFor(layoutCase).perRow;
    for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
        const auto& cell = cells[static_cast<std::size_t>(index)];
        cell->setFrame(cellFrame(layoutCase, index));
        cell->setUserInteractionEnabled(true);
        // With 3 per row, cells 0 to 2 take the first colour, and cells 9 onwards take the last.
        if (auto* button = cellButton(*cell)) button->setBackgroundColor(rowColour(index / perRow));
        grid.addSubview(cell);
    }
}

// Marks only the cell whose tag matches. place leaves an existing mark alone, so tapping the
// chosen amount again adds no second picture.
void PrepaidCardForm::selectMoney(const ui::View& button) {
    page_.setSelectPayMoney(button.tag());
    for (const auto& cell : page_.selectMoneyView()->subviews()) {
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
    // Any tag other than collapsed counts as open, so the tap closes the grid.
    if (page_.showMoreMoneyBtn()->tag() == BottomView::kMoneyGridCollapsed) {
        // Opening a method without amounts changes only the button's looks.
        if (!openAmountGrid()) return;
    } else {
        closeAmountGrid();
    }
    // Either way, the form follows the area's new bottom and the content is refit.
    moveUnder(*page_.cardInfoView(), *page_.selectMoneyBackground(), kFormUnderAmounts);
    fitContentToForm();
}

bool PrepaidCardForm::openAmountGrid() {
    auto& moreButton = *page_.showMoreMoneyBtn();
    moreButton.setTag(BottomView::kMoneyGridExpanded);
    moreButton.setBackgroundImage(ui::Image::named("ZE_PayImg.bundle/closeMore.png"),
                                  ui::ControlState::Normal);
    const int cells = static_cast<int>(page_.chooseMoneyArray().size());
    if (cells == 0) return false;
    const Case layoutCase = BottomViewLayout::caseFor(page_.isPAD(), page_.bounds().width());
    const int perRow = placementFor(layoutCase).perRow;
    // This is the ceiling of cells over perRow: 7 cells with 3 per row give 3 rows.
    const int rows = (cells + perRow - 1) / perRow;

    // The grid grows to all its rows; the button and the area's bottom move down with it.
    auto& grid = *page_.selectMoneyView();
    auto gridFrame = grid.frame();
    // For 3 rows, a grid 50 high grows by 100 to 150. The button moves down 100, and the area's
    // height becomes the button's bottom edge.
    const double growth = rows * kRowHeight - gridFrame.height();
    gridFrame.size.height = rows * kRowHeight;
    grid.setFrame(gridFrame);
    auto buttonFrame = moreButton.frame();
    buttonFrame.origin.y += growth;
    moreButton.setFrame(buttonFrame);
    auto& area = *page_.selectMoneyBackground();
    auto areaFrame = area.frame();
    areaFrame.size.height = buttonFrame.maxY();
    area.setFrame(areaFrame);
    return true;
}

// Lets the page's layout put the amount area back for the current layout case.
void PrepaidCardForm::closeAmountGrid() {
    auto& moreButton = *page_.showMoreMoneyBtn();
    moreButton.setTag(BottomView::kMoneyGridCollapsed);
    moreButton.setBackgroundImage(ui::Image::named("ZE_PayImg.bundle/showMore.png"),
                                  ui::ControlState::Normal);
    page_.layout().placeMoneyArea(BottomViewLayout::caseFor(page_.isPAD(), page_.bounds().width()));
}

// A form bottom of 400.6 gives a content height of 415.6 and a board height of 415.
void PrepaidCardForm::fitContentToForm() {
    const double height = page_.cardInfoView()->frame().maxY() + kContentBottomMargin;
    page_.background()->setContentSize({page_.bounds().width(), height});
    page_.setBroadHeight(static_cast<int>(ui::truncated(height)));
}

// Shows the amount area at the top when the content below it still fills the frame. Otherwise it
// scrolls to the end if the content is taller than the frame. For content 800 and frame 500, an
// area at 200 gives offset 200, and one at 400 gives 300.
void PrepaidCardForm::scrollToAmounts() {
    auto& scrollingPage = *page_.background();
    const double contentHeight = scrollingPage.contentSize().height;
    const double frameHeight = scrollingPage.frame().height();
    const double amountsY = page_.selectMoneyBackground()->frame().y();
    if (amountsY + frameHeight < contentHeight) {
        scrollingPage.setContentOffset({0, amountsY}, ui::Animated::Yes);
    } else if (contentHeight > frameHeight) {
        scrollingPage.setContentOffset({0, contentHeight - frameHeight}, ui::Animated::Yes);
    }
}

// Only a refusal reaches the user as an alert; a missing method, an amount not offered or an
// unbuilt envelope stops without one. The wait and the keyboard's dismissal follow only a sent
// request.
void PrepaidCardForm::submitAction() {
    const auto& cardNumber = page_.userNameField()->textField()->text();
    const auto& cardPassword = page_.passwordField()->textField()->text();
    if (const auto message = refusal(cardNumber, cardPassword, !page_.chooseMoneyArray().empty(),
                                     page_.selectPayMoney() != -1)) {
        alert(*message);
        return;
    }
    const auto* method = chosenMethod();
    if (!method) {
        ns::log("pay: sdkmpd not sent, no card method is chosen");
        return;
    }
    const auto fee = cardFee(*method, page_.selectPayMoney(), page_.payName()->text());
    if (!fee) {
        ns::log("pay: sdkmpd not sent, the chosen amount is not offered");
        return;
    }
    const auto envelope =
        PayEnvelope::forPrepaidCard(ns::Value::stringForKey(page_.dataMap(), "token"),
                                    ns::Value::stringForKey(*method, "code").value_or(""),
                                    {*fee, cardNumber, cardPassword}, settings_);
    if (!envelope) {
        page_.requestNotBuilt();  // the envelope logged why
        return;
    }
    page_.sendData(envelope->body, envelope->urlAddress, envelope->tag);
    page_.showWaitProgress();
    page_.removeTextFieldResponder();
}

// Gives nullptr for an index outside the list, -1 included.
const nlohmann::json* PrepaidCardForm::chosenMethod() const {
    const auto& methods = page_.payTypeList();
    const auto index = page_.selectPayMode();
    if (index < 0 || static_cast<std::size_t>(index) >= methods.size()) return nullptr;
    return &methods[static_cast<std::size_t>(index)];
}

void PrepaidCardForm::alert(const std::string& message) {
    std::make_shared<ui::AlertView>("提示", message, std::weak_ptr<ui::AlertViewDelegate>{}, "确定")
        ->show();
}
