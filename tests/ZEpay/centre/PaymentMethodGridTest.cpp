/*
 * Checks how the payment method grid lays out its buttons, tags them and reacts to them, using
 * order pages that the PageRolesTest fixture builds from a device model, a screen size and a
 * method list. The two helpers read the grid back from its views: pagesOf walks the scroll view's
 * pages, and isHighlighted looks for the highlight subview by its tag. Tapping a method either
 * sends one request through the fixture's client, checked by URL and plain text, or opens the card
 * form without any request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"
#include "tests/ZEpay/centre/PageRolesTest.h"

namespace {

using testing_support::PageRolesTest;

class PaymentMethodGridTest : public PageRolesTest {
protected:
    // Each method page with the origins of its buttons, in order.
    static std::vector<std::vector<ui::Point>> pagesOf(const BottomView& page) {
        // One inner vector per subview of the scroll view, in subview order, so a second page
        // shows up only when the grid made one; an empty grid gives an empty outer vector,
        // matching the zero-method case.
        std::vector<std::vector<ui::Point>> pages;
        for (const auto& methodPage : page.methodGrid().scrollView()->subviews()) {
            auto& origins = pages.emplace_back();
            for (const auto& button : methodPage->subviews()) {
                origins.push_back(button->frame().origin);
            }
        }
        return pages;
    }

    static bool isHighlighted(const ui::View& button) {
        for (const auto& subview : button.subviews()) {
            // A button counts as highlighted when any direct subview carries tag 11. The button's
            // own tag is never looked at, so a button tagged 11 is not mistaken for a highlighted
            // one.
            if (subview->tag() == 11) return true;
        }
        return false;
    }
};

TEST_F(PaymentMethodGridTest, ButtonsFillThePagesRowByRow) {
    // Three columns 91 apart (an 86-point button plus 5) and two rows 65 apart (59 plus 6) give
    // six buttons per page on a 320-wide phone.
    const std::vector<ui::Point> narrowPhonePage = {{5, 0},  {96, 0},  {187, 0},
                                                    {5, 65}, {96, 65}, {187, 65}};
    std::vector<ui::Point> tabletPage;
    // Tablet pages hold six columns 100 apart from x 14 and three rows 74 apart, so 18 buttons per
    // page; both iPad orientations expect this same layout.
    for (double y : {0, 74, 148}) {
        for (double x : {14, 114, 214, 314, 414, 514}) tabletPage.push_back({x, y});
    }
    const struct {
        const char* model;
        ui::Size size;
        int methods;
        std::vector<std::vector<ui::Point>> pages;
    } cases[] = {
        {"iPhone", {320, 480}, 0, {}},
        {"iPhone", {320, 480}, 6, {narrowPhonePage}},
        {"iPhone", {320, 480}, 7, {narrowPhonePage, {{5, 0}}}},
        {"iPhone",
         {480, 320},
         7,
         {{{5, 0}, {96, 0}, {187, 0}, {278, 0}, {369, 0}, {5, 65}, {96, 65}}}},
        {"iPad", {1024, 768}, 18, {tabletPage}},
        {"iPad", {768, 1024}, 19, {tabletPage, {{14, 0}}}},
    };
    // In landscape the phone fits five columns, so seven methods stay on one page and the last two
    // wrap to a second row. A seventh method on a portrait phone, or a nineteenth on a tablet,
    // opens a second page holding one button in the first slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.methods));
        const auto page = makeOrderPage(c.model, c.size, cardMethods(c.methods));
        EXPECT_EQ(pagesOf(*page), c.pages);
        const double pageWidth = page->methodGrid().scrollView()->bounds().width();
        // Pages sit side by side at the page index times the scroll view's bounds width, each as
        // large as the scroll view's frame, so paging shows one page at a time.
        for (std::size_t index = 0; index < c.pages.size(); ++index) {
            const auto& methodPage = *page->methodGrid().scrollView()->subviews()[index];
            EXPECT_EQ(methodPage.frame(),
                      ui::Rect({index * pageWidth, 0}, page->methodGrid().scrollView()->frame().size));
            EXPECT_TRUE(methodPage.isUserInteractionEnabled());
        }
        // Button size does not change with model or orientation.
        for (const auto& button : page->methodGrid().paymentViewArray()) {
            EXPECT_EQ(button->frame().size, ui::Size(86, 59));
        }
    }
}

TEST_F(PaymentMethodGridTest, MethodWithoutAPictureGetsNoButtonAndTheOthersKeepTheirIndex) {
    // Both the method named nopicture and the one with an empty code get no button.
    const auto page =
        makeOrderPage("iPhone", {320, 480},
                      {method("nopicture"), method("SZX"), method("alipaywap"), method("")});
    std::vector<int> tags;
    for (const auto& button : page->methodGrid().paymentViewArray()) {
        tags.push_back(button->tag());
        EXPECT_EQ(
            button->backgroundImageForState(ui::ControlState::Normal)->file(),
            picture(button->tag() == 1 ? "paymentType/szx.png" : "paymentType/alipaywap.png"));
    }
    // Tags stay the methods' positions in the list, 1 and 2, even though position 0 got no button.
    // The picture for SZX is checked as szx.png.
    EXPECT_EQ(tags, (std::vector<int>{1, 2}));
    // Skipped methods leave no gap: the two buttons take the first two slots.
    EXPECT_EQ(pagesOf(*page), (std::vector<std::vector<ui::Point>>{{{5, 0}, {96, 0}}}));
}

TEST_F(PaymentMethodGridTest, AlipayAndTheCardNetworkAskThePayServerForTheirOrder) {
    const struct {
        const char* name;
        int button;
        bool clientAppInstalled;
        const char* plainText;
    } cases[] = {
        {"Alipay with its client app", 0, true, "token=tok1&paytype=alipaysafe"},
        {"Alipay without its client app", 0, false, "token=tok1&paytype=alipaywap"},
        {"card network", 1, false, "token=tok1&paytype=unionpay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the UI model each round drops the safepay handler that the first case
        // registered, so the second case sees no client app.
        testing_support::resetUiModel();
        // With a safepay handler registered, Alipay asks for alipaysafe instead of alipaywap.
        if (c.clientAppInstalled) {
            ui::Application::shared().registerUrlHandler("safepay",
                                                         [](const std::string&) { return true; });
        }
        client->sent.clear();
        const auto page = makeOrderPage(
            "iPhone", {320, 480}, {method("nopicture"), method("alipaywap"), method("unionpay")});
        // The leftover text lets the test show that the tap clears the card number field.
        page->cardForm().userNameField()->textField()->setText("left over");

        player.tap(*page->methodGrid().paymentViewArray()[static_cast<std::size_t>(c.button)]);
        ASSERT_EQ(client->sent.size(), 1u);
        EXPECT_EQ(client->sent[0].info, "http://pay.test/zepay/sdkmd");
        EXPECT_EQ(lastPlainText(), c.plainText);
        // The nopicture method comes first, so button 0 is method 1, and selectPayMode equals the
        // button's tag, not its position.
        EXPECT_EQ(page->methodGrid().selectPayMode(), c.button + 1);
        // These methods wait on the server: the progress view shows, the card form stays hidden
        // and no highlight is drawn.
        EXPECT_FALSE(page->waitProgress()->isHidden());
        EXPECT_EQ(page->cardForm().userNameField()->textField()->text(), "");
        EXPECT_TRUE(page->cardForm().cardInfoView()->isHidden());
        EXPECT_FALSE(isHighlighted(*page->methodGrid().paymentViewArray()[static_cast<std::size_t>(c.button)]));
    }
}

TEST_F(PaymentMethodGridTest, CardMethodIsHighlightedByItsTagAndOpensTheFormWithoutARequest) {
    // The method list starts with one that has no button, so positions and tags differ; the
    // eleventh and twelfth methods carry the highlight's own tag of 11 and a neighbour of it.
    auto methods = nlohmann::json::array({method("nopicture")});
    for (const auto& item : cardMethods(12)) methods.push_back(item);
    const auto page = makeOrderPage("iPhone", {320, 480}, methods);
    const auto& buttons = page->methodGrid().paymentViewArray();
    const auto highlighted = [&] {
        std::vector<int> tags;
        for (const auto& button : buttons) {
            if (isHighlighted(*button)) tags.push_back(button->tag());
        }
        return tags;
    };

    // Position 10 carries tag 11, the highlight's own tag, and is clicked twice to check that a
    // repeated click leaves one highlight; position 11 follows as its neighbour.
    for (const std::size_t position : {0u, 10u, 10u, 11u}) {
        page->cardForm().passwordField()->textField()->setText("typed");
        const auto& button = *buttons[position];
        page->methodGrid().clickPayment(button);
        EXPECT_EQ(page->methodGrid().selectPayMode(), static_cast<int>(position) + 1);
        // Exactly one button is highlighted, the one just clicked, so the previous highlight was
        // removed.
        EXPECT_EQ(highlighted(), (std::vector<int>{button.tag()}));
        // The highlight is the button's last subview and covers the whole button.
        EXPECT_EQ(button.subviews().back()->frame(), button.bounds());
        EXPECT_EQ(page->cardForm().passwordField()->textField()->text(), "");
        EXPECT_FALSE(page->cardForm().cardInfoView()->isHidden());
    }
    // Card methods leave the client and the progress view untouched.
    EXPECT_TRUE(client->sent.empty());
    EXPECT_TRUE(page->waitProgress()->isHidden());
}

}  // namespace
