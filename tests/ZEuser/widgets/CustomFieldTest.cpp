/*
 * Tests a field wrapper made of a background picture, an inner text field, a clear button and an
 * optional icon, laid out from the field's own size, device class, orientation and system version.
 * Later tests drive editing through the inner field and the fixture's player. They check that the
 * clear button shows only while editing, and that the placeholder is blank during editing and then
 * restored from the first one captured. The last test checks that an inner field kept after its
 * wrapper is gone is no longer changed by it.
 */
#include "libs/ZEuser/widgets/CustomField.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "tests/ZEuser/widgets/WidgetPictures.h"

namespace {

using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

class CustomFieldTest : public WidgetPictures {
protected:
    // Chooses the icon picture for the current device class, so it must be called after useDevice.
    static std::shared_ptr<CustomField> fieldWithIcon() {
        const bool phone =
            ui::Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Phone;
        return std::make_shared<CustomField>(ui::Image::named(
            phone ? "ZE_userImg.bundle/fieldName.png"
                  : "ZE_userImg_iPad.bundle/fieldName_iPad.png"));
    }

    // A phone field with its icon at (40, 40, 300, 44) on a landscape screen; its clear button
    // spans x 289 to 340 of the screen.
    std::shared_ptr<CustomField> fieldOnScreen() {
        screen->setFrame(Rect(0, 0, 480, 320));
        auto field = fieldWithIcon();
        field->setFrame(Rect(40, 40, 300, 44));
        field->setPlaceholder("请输入用户名");
        screen->addSubview(field);
        screen->layoutIfNeeded();
        return field;
    }

    // This is the middle of the clear button in screen coordinates: x = 40 + 249 + 51 / 2 = 314.5,
    // which becomes 314, and y = 40 + 44 / 2 = 62.
    static constexpr ui::Point kClearButtonMiddle{314, 62};
    std::shared_ptr<ui::View> screen = std::make_shared<ui::View>();
};

TEST_F(CustomFieldTest, FramesFollowDeviceClassSystemVersionAndIconFromTheFieldsOwnSize) {
    const auto Phone = UserInterfaceIdiom::Phone;
    const auto Pad = UserInterfaceIdiom::Pad;
    const auto Portrait = InterfaceOrientation::Portrait;
    const auto Landscape = InterfaceOrientation::LandscapeRight;
    // Worked phone landscape row with an icon: the clear button x is 300 − 51 = 249, and its
    // picture is centred at (51 − 18.5) / 2 = 16.25. On 7.0 the inner field is centred at (44 −
    // 37) / 2 = 3.5. The 6.1 and 10.0 rows put it at 13.5, which is 10 lower.
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation orientation;
        const char* version;
        bool icon;
        ui::Size size;
        Rect clearButton;
        Rect clearPicture;  // within the button, at its exact half size
        std::optional<Rect> iconFrame;
        Rect inner;
    } cases[] = {
        // Phone: the inner field starts at 31 but its width is reckoned from r = 35.
        {Phone, Portrait, "7.0", true, {260, 40}, {209, 0, 51, 40}, {16.25, 11.25, 18.5, 17.5},
         Rect{7, 11.5, 18, 17}, {31, 1.5, 225, 37}},
        {Phone, Landscape, "7.0", true, {300, 44}, {249, 0, 51, 44}, {16.25, 13.25, 18.5, 17.5},
         Rect{7, 13.5, 18, 17}, {31, 3.5, 265, 37}},
        {Phone, Landscape, "6.1", true, {300, 44}, {249, 0, 51, 44}, {16.25, 13.25, 18.5, 17.5},
         Rect{7, 13.5, 18, 17}, {31, 13.5, 265, 37}},
        {Phone, Landscape, "10.0", true, {300, 44}, {249, 0, 51, 44}, {16.25, 13.25, 18.5, 17.5},
         Rect{7, 13.5, 18, 17}, {31, 13.5, 265, 37}},
        // Without an icon the inner field is as wide as the whole field, so it reaches past
        // the right edge.
        {Phone, Portrait, "7.0", false, {300, 44}, {249, 0, 51, 44}, {16.25, 13.25, 18.5, 17.5},
         std::nullopt, {10, 6, 300, 33}},
        {Phone, Landscape, "6.1", false, {300, 44}, {249, 0, 51, 44}, {16.25, 13.25, 18.5, 17.5},
         std::nullopt, {10, 14, 300, 33}},
        // Tablet: r = 12.5 + 30 + 10, truncated.
        {Pad, Portrait, "7.0", true, {500, 80}, {419, 0, 81, 80}, {26.75, 26.75, 27.5, 26.5},
         Rect{12.5, 25.5, 30, 29}, {52, 15.5, 448, 49}},
        {Pad, Landscape, "6.1", true, {500, 80}, {419, 0, 81, 80}, {26.75, 26.75, 27.5, 26.5},
         Rect{12.5, 25.5, 30, 29}, {52, 25.5, 448, 49}},
        {Pad, Landscape, "7.0", false, {500, 80}, {419, 0, 81, 80}, {26.75, 26.75, 27.5, 26.5},
         std::nullopt, {20, 15, 500, 44}},
        {Pad, Portrait, "8.4", false, {500, 80}, {419, 0, 81, 80}, {26.75, 26.75, 27.5, 26.5},
         std::nullopt, {20, 15, 500, 44}},
        {Pad, Portrait, "6.1", false, {500, 80}, {419, 0, 81, 80}, {26.75, 26.75, 27.5, 26.5},
         std::nullopt, {20, 25, 500, 44}},
        {Pad, Landscape, "10.0", false, {500, 80}, {419, 0, 81, 80}, {26.75, 26.75, 27.5, 26.5},
         std::nullopt, {20, 25, 500, 44}},
    };
    for (const auto& c : cases) {
        // The device and the version are set before the field is built, because both the icon
        // choice and the layout depend on them.
        useDevice(c.idiom, c.orientation);
        ui::Device::current().setSystemVersion(c.version);
        auto field = c.icon ? fieldWithIcon() : std::make_shared<CustomField>();
        field->setFrame(Rect(ui::Point{}, c.size));
        field->layoutIfNeeded();

        const auto& views = field->subviews();
        // The order is checked by index: background at the bottom, then the inner field, then the
        // clear button, and the icon on top when there is one.
        ASSERT_EQ(views.size(), c.icon ? 4u : 3u);
        EXPECT_EQ(views[0], field->bgimage()) << "bottom: background";
        EXPECT_EQ(views[1], field->textField());
        const auto& clear = views[2];
        EXPECT_EQ(field->bgimage()->frame(), Rect(ui::Point{}, c.size));
        EXPECT_EQ(clear->frame(), c.clearButton) << c.version << " " << c.size;
        // The clear picture is the clear button's last subview.
        EXPECT_EQ(clear->subviews().back()->frame(), c.clearPicture) << c.size;
        if (c.iconFrame) {
            EXPECT_EQ(views[3]->frame(), *c.iconFrame) << "top: icon";
        }
        EXPECT_EQ(field->textField()->frame(), c.inner) << c.version << " " << c.size;
    }
}

// The phone layout sets size 14 on every pass, which overwrites a font set between passes. The
// tablet layout leaves the 20 in place. Changing the width to 310 forces a second layout pass.
TEST_F(CustomFieldTest, InnerFontIsSetToFourteenInEveryPhonePassAndLeftAloneOnTablets) {
    for (const auto idiom : {UserInterfaceIdiom::Phone, UserInterfaceIdiom::Pad}) {
        useDevice(idiom, InterfaceOrientation::Portrait);
        auto field = fieldWithIcon();
        field->setFrame(Rect(0, 0, 300, 44));
        field->layoutIfNeeded();
        field->textField()->setFont(ui::Font::systemFont(20));
        field->setFrame(Rect(0, 0, 310, 44));
        field->layoutIfNeeded();
        EXPECT_EQ(field->textField()->font().pointSize(),
                  idiom == UserInterfaceIdiom::Phone ? 14 : 20);
    }
}

// setStr alone leaves the clear button hidden. The button appears when editing begins on a field
// with text, and it stays after the text is deleted to empty. Only the end of editing hides it and
// brings back the placeholder that was blanked during editing.
TEST_F(CustomFieldTest, ClearButtonShowsWhileEditingTextAndHidesWhenEditingEnds) {
    auto field = fieldOnScreen();
    auto& inner = *field->textField();
    const auto& clear = field->subviews()[2];

    field->setStr("alice");
    EXPECT_TRUE(clear->isHidden()) << "setting the text alone shows nothing";
    ASSERT_TRUE(inner.becomeFirstResponder());
    EXPECT_FALSE(clear->isHidden()) << "editing begins on a field with text";
    EXPECT_EQ(inner.placeholder(), "");

    ASSERT_TRUE(player.deleteBackward(inner, 5));
    EXPECT_EQ(field->getStr(), "");
    EXPECT_FALSE(clear->isHidden()) << "deleting the last character leaves it";

    ASSERT_TRUE(inner.resignFirstResponder());
    EXPECT_TRUE(clear->isHidden());
    EXPECT_EQ(inner.placeholder(), "请输入用户名");
}

TEST_F(CustomFieldTest, TappingClearEmptiesTheTextAndEditingGoesOn) {
    auto field = fieldOnScreen();
    auto& inner = *field->textField();
    const auto& clear = field->subviews()[2];
    // The hidden clear button does not take this tap, so it reaches the inner field under it.
    ASSERT_EQ(player.tapAt(*screen, kClearButtonMiddle), field->textField())
        << "while hidden, the inner field lies under the clear button";
    ASSERT_TRUE(player.type(inner, "bob"));
    ASSERT_FALSE(clear->isHidden());

    // Tapping clear empties the text and hides the button, but the inner field keeps editing and
    // its placeholder stays blank until editing ends.
    EXPECT_EQ(player.tapAt(*screen, kClearButtonMiddle), clear);
    EXPECT_EQ(field->getStr(), "");
    EXPECT_TRUE(clear->isHidden());
    EXPECT_TRUE(inner.isEditing());
    EXPECT_EQ(inner.placeholder(), "");

    ASSERT_TRUE(inner.resignFirstResponder());
    EXPECT_EQ(inner.placeholder(), "请输入用户名");
}

TEST_F(CustomFieldTest, TheFirstPlaceholderFoundAtABeginOfEditingIsTheOneEveryEndRestores) {
    auto field = std::make_shared<CustomField>();
    auto& inner = *field->textField();
    const struct {
        std::optional<std::string> setBefore;  // by the screen, before editing begins
        std::optional<std::string> afterEnd;
    } steps[] = {
        {std::nullopt, std::nullopt},  // nothing to capture yet
        {"手机号", "手机号"},          // captured now
        {"验证码", "手机号"},          // a later placeholder is replaced at the end
    };
    // Every step uses the same field, so the placeholder captured in the second step is still the
    // one restored in the third.
    for (const auto& step : steps) {
        if (step.setBefore) field->setPlaceholder(step.setBefore);
        ASSERT_TRUE(inner.becomeFirstResponder());
        EXPECT_EQ(inner.placeholder(), "");
        ASSERT_TRUE(inner.resignFirstResponder());
        EXPECT_EQ(inner.placeholder(), step.afterEnd);
    }
}

// The field is destroyed at the end of the block while its inner field lives on. Editing the inner
// field afterwards neither blanks nor restores the placeholder, so the one set earlier remains.
TEST_F(CustomFieldTest, AnInnerFieldKeptLongerThanItsFieldNoLongerReachesIt) {
    std::shared_ptr<ZEUITextField> inner;
    {
        auto field = std::make_shared<CustomField>();
        inner = field->textField();
        field->setPlaceholder("用户名");
    }
    ASSERT_TRUE(player.type(*inner, "a"));
    ASSERT_TRUE(inner->resignFirstResponder());
    EXPECT_EQ(inner->placeholder(), "用户名") << "no field blanked or restored it";
}

}  // namespace
