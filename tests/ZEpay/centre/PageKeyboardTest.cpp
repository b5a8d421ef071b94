/*
 * Checks how the page scrolls its content around a keyboard. A table drives PageKeyboard's pure
 * offset calculations with fixed geometries. A fixture test then lets a real field take focus, so
 * the keyboard grows the scrolling background's content, and its departure shrinks it back.
 */
#include "libs/ZEpay/centre/PageKeyboard.h"

#include <gtest/gtest.h>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "tests/ZEpay/centre/CentrePageTest.h"

namespace {

using Geometry = PageKeyboard::Geometry;

TEST(PageKeyboardOffsetTest, ShowsTheEditedFieldWithinTheContent) {
    const struct {
        const char* name;
        Geometry geometry;
        std::optional<double> offset;
    } cases[] = {
        // Content height is broadHeight plus the keyboard's height.
        {"phone, portrait, card number", {false, true, 1, 539, 416, 323}, 63},
        {"phone, portrait, card password", {false, true, 2, 539, 416, 323}, 123},
        {"phone, portrait, other field", {false, true, 0, 539, 416, 323}, 0},
        {"phone, landscape, card number", {false, false, 1, 700.5, 276, 538}, 262},
        {"phone, landscape, card password", {false, false, 2, 700.5, 276, 538}, 322},
        {"tablet", {true, false, 1, 900.5, 680, 548}, 220.5},
        {"content fits", {false, true, 1, 400, 416, 184}, std::nullopt},
        {"above the content's start", {false, true, 1, 450, 416, 234}, 0},
        {"below the content's end", {false, false, 2, 400, 300, 350}, 100},
    };
    // Each row's name goes into the failure message, so a mismatch names the geometry that broke.
    for (const auto& c : cases) {
        EXPECT_EQ(PageKeyboard::offsetWithKeyboard(c.geometry), c.offset) << c.name;
    }
    // Both calls give the first value less the second, floored at zero: 538 - 276 gives 262, while
    // 200 - 276 would be negative and gives 0.
    EXPECT_EQ(PageKeyboard::offsetWithoutKeyboard(538, 276), 262);
    EXPECT_EQ(PageKeyboard::offsetWithoutKeyboard(200, 276), 0);
}

class PageKeyboardTest : public testing_support::CentrePageTest {};

TEST_F(PageKeyboardTest, TheKeyboardGrowsThePageAndItsDepartureShrinksItBack) {
    const auto page = makePage("iPhone", {320, 416});
    page->setBroadHeight(323);
    page->cardForm().cardInfoView()->setHidden(false);
    auto& scrolling = *page->background();
    const auto field = page->cardForm().userNameField()->textField();

    field->becomeFirstResponder();  // a phone keyboard, 216 points high
    EXPECT_EQ(page->cardForm().clickFieldTag(), 1);
    // 539 is the broad height 323 plus the phone keyboard's 216 points. The offset 63 matches the
    // table's row for the card number field on a portrait phone.
    EXPECT_EQ(scrolling.contentSize().height, 539);
    EXPECT_EQ(scrolling.contentOffset().y, 63);
    EXPECT_TRUE(page->isShowKeyBoard());
    ASSERT_EQ(scrolling.gestureRecognizers().size(), 1u);
    EXPECT_EQ(scrolling.gestureRecognizers()[0], page->tapGesture());

    // Resigning must undo every step that focusing took: the height returns to the broad height,
    // the offset to 0, and the tap gesture is removed.
    field->resignFirstResponder();
    EXPECT_EQ(scrolling.contentSize().height, 323);
    EXPECT_EQ(scrolling.contentOffset().y, 0);
    EXPECT_FALSE(page->isShowKeyBoard());
    EXPECT_TRUE(scrolling.gestureRecognizers().empty());
}

}  // namespace
