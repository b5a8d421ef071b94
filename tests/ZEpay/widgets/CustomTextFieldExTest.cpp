/*
 * Checks that a CustomTextFieldEx, once laid out, holds exactly two subviews. The first, drawn
 * underneath, is an image view that fills the whole view with the inputField.png fixture, and the
 * second is its text field, inset by a fixed margin. The table covers two widths on each device
 * model, showing that the insets depend on neither.
 */
#include <gtest/gtest.h>

#include <memory>

#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "platform/ui/ImageView.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"

namespace {

class CustomTextFieldExTest : public testing_support::PayWidgetTest {};

TEST_F(CustomTextFieldExTest, PictureLiesUnderTheFieldAndCoversTheWholeView) {
    const struct {
        const char* model;
        ui::Size own;
        ui::Rect field;
    } cases[] = {
        {"iPhone", {180, 35}, {11, 5, 158, 25}},
        {"iPhone", {260, 35}, {11, 5, 238, 25}},
        {"iPad", {300, 44}, {11, 5, 278, 34}},
        {"iPad", {420, 44}, {11, 5, 398, 34}},
    };
    for (const auto& c : cases) {
        useDevice(c.model);
        CustomTextFieldEx view;
        view.setBackground(ui::Image::named("ZE_PayImg.bundle/inputField.png"));
        view.setFrame(ui::Rect({}, c.own));
        view.layoutIfNeeded();
        SCOPED_TRACE(std::string(c.model) + " " + ui::toString(c.own));
        ASSERT_EQ(view.subviews().size(), 2u);
        auto background = std::dynamic_pointer_cast<ui::ImageView>(view.subviews()[0]);
        ASSERT_TRUE(background);
        EXPECT_EQ(view.subviews()[1], view.textField());
        EXPECT_EQ(background->frame(), ui::Rect({}, c.own));
        ASSERT_TRUE(background->image());
        EXPECT_EQ(background->image()->file(), picture("inputField.png"));
        // The field keeps 11 points on the left and right and 5 above and below: a 180 x 35 view
        // gives 11, 5, 180 - 22 = 158, 35 - 10 = 25.
        EXPECT_EQ(view.textField()->frame(), c.field);
    }
}

}  // namespace
