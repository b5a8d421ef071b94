/*
 * Tests the prepaid card form: first the static helpers that format amounts, split a method's face
 * values into amounts and choose a refusal message, then the form on pages built by the
 * PageRolesTest fixture. Selecting a card method fills the tips, the remark and a grid of amount
 * cells. Tapping a cell marks it and records its tag as the chosen amount, and the more button
 * opens or closes the grid. Submit refuses through an alert, refuses through the log when the
 * dialogue has no token, or sends the card through the fixture's client with a JSON body. After
 * every change the form must sit a fixed gap under the amounts, and the page content must end a
 * fixed gap under the form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/OrderSummary.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/ZEpay/centre/PageRolesTest.h"

namespace {

using testing_support::PageRolesTest;
using Amount = PrepaidCardForm::Amount;

// The refusal expected for a number or password that holds anything but ASCII letters and digits,
// or that is longer than 64 characters.
const std::string kBadCardText = "卡号和密码只能由字母和数字组成，且不能超过64位";

class PrepaidCardFormTest : public PageRolesTest {
protected:
    // Each cell holds its button as its first subview; dynamic_cast on a reference throws
    // std::bad_cast if that subview is not a Button.
    static ui::Button& cellButton(const ui::View& cell) {
        return dynamic_cast<ui::Button&>(*cell.subviews().front());
    }
    // Read only before any cell is marked, since a mark becomes the button's last subview.
    static const ui::Label& cellLabel(const ui::View& cell) {
        return dynamic_cast<const ui::Label&>(*cellButton(cell).subviews().back());
    }
    // Collects the tags of cells whose button holds a subview tagged 11, the mark. A cell's tag
    // equals its face value's index in the list.
    static std::vector<int> markedCells(const BottomView& page) {
        std::vector<int> tags;
        for (const auto& cell : page.cardForm().selectMoneyView()->subviews()) {
            for (const auto& subview : cellButton(*cell).subviews()) {
                if (subview->tag() == 11) tags.push_back(cell->tag());
            }
        }
        return tags;
    }
    void fillCard(BottomView& page, const std::string& number, const std::string& password) {
        page.cardForm().userNameField()->textField()->setText(number);
        page.cardForm().passwordField()->textField()->setText(password);
    }
    // Returns nullopt when no alert is up, so callers can compare the result with an expected
    // message directly; any alert shown must also carry the fixed title and first button.
    static std::optional<std::string> frontAlertMessage() {
        const auto alert = ui::Application::shared().topAlert();
        if (!alert) return std::nullopt;
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
        return alert->message();
    }
};

TEST_F(PrepaidCardFormTest, AmountsAreWrittenWithTwoDecimalsFromTheirText) {
    // Rounding is half up on the decimal text: 12.345 gives 12.35, 0.995 carries into 1.00 and
    // 000.004 rounds down to 0.00. Only ASCII digits are accepted, with at most one point and
    // digits on both sides of it; signs, spaces, exponents, commas and full-width digits give
    // nullopt.
    const struct {
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {"30", "30.00"},
        {"30.5", "30.50"},
        {"0.1", "0.10"},
        {"12.344", "12.34"},
        {"12.345", "12.35"},
        {"0.995", "1.00"},
        {"99.999", "100.00"},
        {"007", "7.00"},
        {"000.004", "0.00"},
        // A float would give 16777216.00 and 0.10000000149 would not round here.
        {"16777217", "16777217.00"},
        {"123456789012.1", "123456789012.10"},
        {"", std::nullopt},
        {" 30", std::nullopt},
        {"30 ", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"3e1", std::nullopt},
        {"1,5", std::nullopt},
        {"三十", std::nullopt},
        {"３０", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrepaidCardForm::twoDecimals(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(PrepaidCardFormTest, FaceValuesGiveAmountsOnlyWhenTheyHoldAComma) {
    // Reduces amounts to index and text pairs so whole lists compare at once.
    const auto indexes = [](const std::vector<Amount>& amounts) {
        std::vector<std::pair<int, std::string>> pairs;
        for (const auto& amount : amounts) pairs.emplace_back(amount.index, amount.text);
        return pairs;
    };
    using Pairs = std::vector<std::pair<int, std::string>>;
    // Amounts come only from a string with at least one comma, and each keeps its index in the
    // comma split. In 10,,x, 30,20.5, the empty entries, x and the space-led 30 are dropped, and
    // 20.5 stays at index 4. A numeric field of 50 gives no amounts.
    const struct {
        nlohmann::json method;
        Pairs expected;
    } cases[] = {
        {method("szx", "10,20,50"), {{0, "10"}, {1, "20"}, {2, "50"}}},
        {method("szx", "50"), {}},
        {method("szx", ""), {}},
        {method("szx"), {}},
        {{{"code", "szx"}, {"cfl", 50}}, {}},
        {method("szx", "10,,x, 30,20.5,"), {{0, "10"}, {4, "20.5"}}},
        {method("szx", ","), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(indexes(PrepaidCardForm::amountsOf(c.method)), c.expected) << c.method.dump();
    }
}

TEST_F(PrepaidCardFormTest, SubmitChecksFieldsThenTheirCharactersThenTheAmount) {
    // Sixty-four characters is the longest accepted length; one more is refused.
    const std::string longest(64, 'a');
    // Checks run in a fixed order. An empty number or password comes first, then the characters
    // and length of both fields, and only then a missing amount, which counts only when the method
    // has amounts. So 12 34 with no amount chosen still gets the character message.
    const struct {
        std::string number;
        std::string password;
        bool hasAmounts;
        bool amountChosen;
        std::optional<std::string> refusal;
    } cases[] = {
        {"", "pw", false, false, "账号或密码不能为空"},
        {"123", "", true, true, "账号或密码不能为空"},
        {"", "", true, false, "账号或密码不能为空"},
        {"12 34", "pw", false, false, kBadCardText},
        {"1234", "a&b=c", false, false, kBadCardText},
        {"卡号", "pw", false, false, kBadCardText},
        {"1234", "pw\"}", false, false, kBadCardText},
        {longest + "1", "pw", false, false, kBadCardText},
        {"1234", longest + "1", true, true, kBadCardText},
        {"1234", "pw", true, false, "请选择金额"},
        {"12 34", "pw", true, false, kBadCardText},
        {longest, longest, true, true, std::nullopt},
        {"Az09", "zA90", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrepaidCardForm::refusal(c.number, c.password, c.hasAmounts, c.amountChosen),
                  c.refusal)
            << c.number << " / " << c.password;
    }
}

TEST_F(PrepaidCardFormTest, CellsStandInRowsColouredByRow) {
    // Rows 0 to 3 each have a colour. The fifth entry repeats the fourth and serves row 4 and
    // every later row through min(row, 4).
    const ui::Color rowColours[] = {
        ui::Color::rgb255(192, 202, 175), ui::Color::rgb255(205, 201, 226),
        ui::Color::rgb255(175, 193, 201), ui::Color::rgb255(227, 176, 178),
        ui::Color::rgb255(227, 176, 178)};
    // Cells are 90.5 wide with 3 between them, so columns step 93.5 from x 0 on phones and 102.5
    // from x 5 on the tablet; rows step 50.
    const struct {
        const char* model;
        ui::Size size;
        std::vector<double> columns;
    } cases[] = {
        {"iPhone", {320, 480}, {0, 93.5, 187}},
        {"iPhone", {480, 320}, {0, 93.5, 187, 280.5, 374}},
        {"iPad", {1024, 768}, {5, 107.5, 210, 312.5, 415, 517.5}},
    };
    // Thirty values fill more than five rows on every layout, so rows past the fifth colour are
    // covered.
    const std::string faceValues =
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + ui::toString(c.size));
        const auto page = makeCardPage(faceValues, c.model, c.size);
        const auto& cells = page->cardForm().selectMoneyView()->subviews();
        ASSERT_EQ(cells.size(), 30u);
        const auto perRow = c.columns.size();
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const auto& cell = *cells[index];
            const auto row = index / perRow;
            EXPECT_EQ(cell.frame(), ui::Rect(c.columns[index % perRow], row * 50.0, 90.5, 44))
                << index;
            // Cell and button tags both equal the face value's index, and the label shows the
            // value itself, which here is the index plus one.
            EXPECT_EQ(cell.tag(), static_cast<int>(index));
            EXPECT_TRUE(cell.isUserInteractionEnabled());
            EXPECT_EQ(cellButton(cell).frame(), ui::Rect(6, 3, 79, 34));
            EXPECT_EQ(cellButton(cell).tag(), static_cast<int>(index));
            EXPECT_EQ(cellButton(cell).backgroundColor(), rowColours[std::min<std::size_t>(row, 4)])
                << index;
            EXPECT_EQ(cellLabel(cell).text(), std::to_string(index + 1));
            EXPECT_EQ(cellLabel(cell).frame(), ui::Rect(0, 0, 79, 34));
        }
    }
}

TEST_F(PrepaidCardFormTest, CardMethodFillsItsTipsAndRemarkAndPlacesTheFormUnderItsAmounts) {
    // cnl and cpl become the tips, wrapped in parentheses; every <br> in ctl becomes a newline,
    // trailing ones included.
    auto withTips = method("szx", "10,20,50");
    withTips["cnl"] = "16位";
    withTips["cpl"] = "8位";
    withTips["ctl"] = "第一行<br>第二行<br><br>";
    // m0 has a single face value with no comma and m1 has none, so neither gets amounts.
    const auto page =
        makeOrderPage("iPhone", {320, 480}, {withTips, method("m0", "50"), method("m1")});
    const auto& buttons = page->methodGrid().paymentViewArray();

    page->methodGrid().clickPayment(*buttons[0]);
    EXPECT_EQ(page->cardForm().userNameTip()->text(), "(16位)");
    EXPECT_EQ(page->cardForm().passwordTip()->text(), "(8位)");
    EXPECT_EQ(page->cardForm().remarkLabel()->text(), "第一行\n第二行\n\n");
    EXPECT_EQ(page->cardForm().remarkLabel()->frame().height(), 48);  // four lines of 12 points
    EXPECT_EQ(page->cardForm().chooseMoneyArray().size(), 3u);
    for (const auto& part : {page->cardForm().cardInfoView(), page->cardForm().selectMoneyBackground()}) {
        EXPECT_FALSE(part->isHidden());
    }
    EXPECT_FALSE(page->cardForm().selectMoneyTitle()->isHidden());
    const auto amounts = page->cardForm().selectMoneyBackground()->frame();
    // The form sits 15 below the amounts area, and the page content ends 15 below the form.
    EXPECT_EQ(page->cardForm().cardInfoView()->frame().y(), amounts.maxY() + 15);
    const double content = page->cardForm().cardInfoView()->frame().maxY() + 15;
    EXPECT_EQ(page->background()->contentSize(), ui::Size(320, content));
    EXPECT_EQ(page->broadHeight(), static_cast<int>(content));
    // The background scrolls to its bottom: the content height minus the 480-point screen height.
    EXPECT_EQ(page->background()->contentOffset(), ui::Point(0, content - 480));

    // Switching to another method clears the tips, the remark and the cells, and hides the amounts
    // area and its title. The form then sits 6 below the hidden title's bottom.
    for (const std::size_t other : {1u, 2u}) {
        page->methodGrid().clickPayment(*buttons[other]);
        EXPECT_EQ(page->cardForm().userNameTip()->text(), "");
        EXPECT_EQ(page->cardForm().remarkLabel()->text(), "");
        EXPECT_TRUE(page->cardForm().chooseMoneyArray().empty());
        EXPECT_TRUE(page->cardForm().selectMoneyView()->subviews().empty());
        EXPECT_TRUE(page->cardForm().selectMoneyBackground()->isHidden());
        EXPECT_TRUE(page->cardForm().selectMoneyTitle()->isHidden());
        EXPECT_FALSE(page->cardForm().cardInfoView()->isHidden());
        EXPECT_EQ(page->cardForm().cardInfoView()->frame().y(), page->cardForm().selectMoneyTitle()->frame().maxY() + 6);
        EXPECT_EQ(page->broadHeight(), static_cast<int>(page->cardForm().cardInfoView()->frame().maxY() + 15));
    }
}

TEST_F(PrepaidCardFormTest, ChoosingACellMovesTheMarkAndAnotherMethodClearsTheChoice) {
    const auto page = makeCardPage("1,2,3,4,5,6,7,8,9,10,11,12,13");
    page->cardForm().clickMoreMoney();  // all rows within reach
    const auto& cells = page->cardForm().selectMoneyView()->subviews();
    // Index 11 is tapped twice. The mark's tag is also 11, so this checks that a repeated choice
    // keeps a single mark and that no cell is taken for the mark.
    for (const std::size_t index : {1u, 11u, 11u, 0u}) {
        player.tap(cellButton(*cells[index]));
        // selectPayMoney records the tapped cell's tag, which is its face value index.
        EXPECT_EQ(page->cardForm().selectPayMoney(), static_cast<int>(index));
        EXPECT_EQ(markedCells(*page), (std::vector<int>{static_cast<int>(index)}));
        // The mark is the button's last subview and covers the whole 79 by 34 button.
        EXPECT_EQ(cellButton(*cells[index]).subviews().back()->frame(), ui::Rect(0, 0, 79, 34));
    }
    EXPECT_EQ(cells.size(), 13u) << "no cell lost to the mark's tag";

    fillCard(*page, "1234", "pw");
    // Tapping the first method button resets the choice to -1 and clears the mark and both fields.
    player.tap(*page->methodGrid().paymentViewArray().front());
    EXPECT_EQ(page->cardForm().selectPayMoney(), -1);
    EXPECT_TRUE(markedCells(*page).empty());
    EXPECT_EQ(page->cardForm().userNameField()->textField()->text(), "");
    EXPECT_EQ(page->cardForm().passwordField()->textField()->text(), "");
}

TEST_F(PrepaidCardFormTest, SubmitAlertsWhatIsMissingAndSendsNothing) {
    // Each case fails one check. With 50 alone there are no amounts, so no cell is chosen and the
    // password's characters decide the refusal.
    const struct {
        const char* faceValues;
        const char* number;
        const char* password;
        int chosen;
        std::string message;
    } cases[] = {
        {"10,20,50", "", "pw", 1, "账号或密码不能为空"},
        {"10,20,50", "1234", "pw", -1, "请选择金额"},
        {"10,20,50", "12&cardpwd=x", "pw", 1, kBadCardText},
        {"50", "1234", "密码", -1, kBadCardText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto page = makeCardPage(c.faceValues);
        fillCard(*page, c.number, c.password);
        // selectMoney chooses cell 1 without a tap.
        if (c.chosen >= 0) page->cardForm().selectMoney(*page->cardForm().selectMoneyView()->subviews()[1]);
        player.tap(*page->cardForm().submitBtn());
        EXPECT_EQ(frontAlertMessage(), c.message);
        // The alert is dismissed before the next case builds a fresh page.
        player.pressAlertButton("确定");
        EXPECT_TRUE(client->sent.empty());
        EXPECT_TRUE(page->waitProgress()->isHidden());
        // A refusal leaves the typed number in place.
        EXPECT_EQ(page->cardForm().userNameField()->textField()->text(), c.number);
    }
}

TEST_F(PrepaidCardFormTest, SubmitSendsTheCardWithTheChosenAmountOrTheOrdersAmount) {
    // cardfee is the chosen face value run through twoDecimals, so 0.995 goes out as 1.00. With no
    // amounts it is the order amount text unchanged, both for 50 and for 6.5.
    const struct {
        const char* faceValues;
        int chosen;
        const char* orderAmount;
        const char* cardfee;
    } cases[] = {
        {"10,20,50", 1, "", "20.00"}, {"9.5,0.995,x", 1, "", "1.00"}, {"x,10", 1, "", "10.00"},
        {"50", -1, "50", "50"},       {"", -1, "6.5", "6.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faceValues);
        client->sent.clear();
        const auto page = makeCardPage(c.faceValues);
        page->summary().payName()->setText(c.orderAmount);
        fillCard(*page, "0123456789ABCDEFabcdef", "Pw12");
        if (c.chosen >= 0) {
            // Cells are found by tag, which keeps the face value index: in x,10 the only cell has
            // tag 1.
            for (const auto& cell : page->cardForm().selectMoneyView()->subviews()) {
                if (cell->tag() == c.chosen) player.tap(cellButton(*cell));
            }
        }
        // The number field is made first responder here so that submit can be seen to resign it.
        EXPECT_TRUE(page->cardForm().userNameField()->textField()->becomeFirstResponder());

        player.tap(*page->cardForm().submitBtn());
        EXPECT_FALSE(ui::Application::shared().topAlert());
        ASSERT_EQ(client->sent.size(), 1u);
        EXPECT_EQ(client->sent[0].info, "http://pay.test/zepay/sdkmpd");
        const auto plain = lastPlainText();
        ASSERT_TRUE(plain);
        const std::string prefix = "token=tok1&paytype=szx&reqdata=";
        // The plain text is the token and pay type, followed after reqdata= by the card request as
        // JSON.
        ASSERT_EQ(plain->substr(0, prefix.size()), prefix);
        EXPECT_EQ(nlohmann::json::parse(plain->substr(prefix.size())),
                  (nlohmann::json{{"cardfee", c.cardfee},
                                  {"cardnum", "0123456789ABCDEFabcdef"},
                                  {"cardpwd", "Pw12"}}));
        // The dialogue keeps the URL it sent to under info.
        EXPECT_EQ(page->dialogue().sendInfoMap().at("info"), "http://pay.test/zepay/sdkmpd");
        EXPECT_FALSE(page->waitProgress()->isHidden());
        EXPECT_FALSE(page->cardForm().userNameField()->textField()->isFirstResponder());
    }
}

TEST_F(PrepaidCardFormTest, SubmitWithoutADialogueTokenIsRefusedInTheLog) {
    const auto page = makeCardPage("50");
    // Without a token the submit is dropped with a log line instead of an alert.
    page->dialogue().dataMap().erase("token");
    fillCard(*page, "1234", "pw");
    // The capture starts only now, so any line it holds comes from submitAction.
    ns::LogCapture log;
    page->cardForm().submitAction();
    EXPECT_TRUE(client->sent.empty());
    EXPECT_TRUE(page->waitProgress()->isHidden());
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(PrepaidCardFormTest, MoreAmountsOpensTheGridToAllRowsAndClosesItToTheFirst) {
    const std::string thirteen = "1,2,3,4,5,6,7,8,9,10,11,12,13";
    const struct {
        const char* model;
        ui::Size size;
        std::string faceValues;
        // The open height is 50 per row of cells. Thirteen values fill 5 rows of 3 on a portrait
        // phone and 3 rows of 5 or 6 on the wider layouts; two values fill one row.
        double openHeight;
    } cases[] = {
        {"iPhone", {320, 480}, thirteen, 250},
        {"iPhone", {480, 320}, thirteen, 150},
        {"iPad", {1024, 768}, thirteen, 150},
        {"iPad", {768, 1024}, "1,2", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + ui::toString(c.size));
        const auto page = makeCardPage(c.faceValues, c.model, c.size);
        const auto& more = *page->cardForm().showMoreMoneyBtn();
        const auto closedArea = page->cardForm().selectMoneyBackground()->frame();
        const double width = closedArea.width();
        // Run after both opening and closing, since the form and the page content follow the
        // area's new height.
        const auto expectFormUnderTheArea = [&] {
            const auto area = page->cardForm().selectMoneyBackground()->frame();
            EXPECT_EQ(page->cardForm().cardInfoView()->frame().y(), area.maxY() + 15);
            const double content = page->cardForm().cardInfoView()->frame().maxY() + 15;
            EXPECT_EQ(page->background()->contentSize(), ui::Size(c.size.width, content));
            EXPECT_EQ(page->broadHeight(), static_cast<int>(content));
        };

        // Opening sets the button's tag to 2 and gives it the closing picture. The button then
        // sits 16 below the grid, and the area grows to the grid's height plus 31.
        player.tap(*page->cardForm().showMoreMoneyBtn());
        EXPECT_EQ(more.tag(), 2);
        EXPECT_EQ(more.backgroundImageForState(ui::ControlState::Normal)->file(),
                  picture("closeMore.png"));
        EXPECT_EQ(page->cardForm().selectMoneyView()->frame(), ui::Rect(0, 0, width, c.openHeight));
        EXPECT_EQ(more.frame(), ui::Rect(width - 82, c.openHeight + 16, 77, 15));
        EXPECT_EQ(page->cardForm().selectMoneyBackground()->frame(),
                  ui::Rect(closedArea.origin, {width, c.openHeight + 31}));
        expectFormUnderTheArea();

        // Closing returns the grid to one 44-point row, the button to y 60 and the area to its
        // first frame, 78 high.
        player.tap(*page->cardForm().showMoreMoneyBtn());
        EXPECT_EQ(more.tag(), 1);
        EXPECT_EQ(more.backgroundImageForState(ui::ControlState::Normal)->file(),
                  picture("showMore.png"));
        EXPECT_EQ(page->cardForm().selectMoneyView()->frame(), ui::Rect(0, 0, width, 44));
        EXPECT_EQ(more.frame(), ui::Rect(width - 82, 60, 77, 15));
        EXPECT_EQ(page->cardForm().selectMoneyBackground()->frame(), closedArea);
        EXPECT_EQ(closedArea.height(), 78);
        expectFormUnderTheArea();
    }
}

TEST_F(PrepaidCardFormTest, MoreAmountsWithoutAmountsChangesOnlyTheButtonsLooks) {
    const auto page = makeCardPage("50");
    const auto form = page->cardForm().cardInfoView()->frame();
    const auto area = page->cardForm().selectMoneyBackground()->frame();
    const int height = page->broadHeight();

    // With no amounts the button still toggles its tag, but the form, the area and the page height
    // stay where they were.
    page->cardForm().clickMoreMoney();
    EXPECT_EQ(page->cardForm().showMoreMoneyBtn()->tag(), 2);
    EXPECT_EQ(page->cardForm().cardInfoView()->frame(), form);
    EXPECT_EQ(page->cardForm().selectMoneyBackground()->frame(), area);
    EXPECT_EQ(page->broadHeight(), height);

    page->cardForm().clickMoreMoney();
    EXPECT_EQ(page->cardForm().showMoreMoneyBtn()->tag(), 1);
    EXPECT_EQ(page->cardForm().selectMoneyBackground()->frame().height(), 78);
}

TEST_F(PrepaidCardFormTest, ChoosingTheMethodAgainClosesAnOpenedGrid) {
    const auto page = makeCardPage("1,2,3,4");
    page->cardForm().clickMoreMoney();
    // Choosing the method again puts the grid back in its closed state even though it had been
    // opened.
    player.tap(*page->methodGrid().paymentViewArray().front());
    EXPECT_EQ(page->cardForm().showMoreMoneyBtn()->tag(), 1);
    EXPECT_EQ(page->cardForm().selectMoneyBackground()->frame().height(), 78);
    EXPECT_EQ(page->cardForm().selectMoneyView()->frame().height(), 44);
}

}  // namespace
