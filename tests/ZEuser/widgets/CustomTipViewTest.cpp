/*
 * Checks the error bubble of the account forms: where it hangs under a field on each device class
 * and orientation, how one bubble moves between fields and keeps a changed font, and what happens
 * for a field outside any container. It also checks that each form adds its bubble after the views
 * holding its fields. The fixture builds a screen from two fields and the bubble. Tests that
 * switch device recreate the screen and the bubble after useDevice, since widgets pick their
 * pictures when created.
 */
#include "libs/ZEuser/widgets/CustomTipView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "libs/ZEuser/screens/ZEuser_LoadingView.h"
#include "libs/ZEuser/screens/ZEuser_RegisterView.h"
#include "libs/ZEuser/security/ChangeTelView.h"
#include "libs/ZEuser/security/FindPwdView.h"
#include "libs/ZEuser/security/FindUserNameView.h"
#include "libs/ZEuser/security/ReinstallPwdView.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordView.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneView.h"
#include "libs/ZEuser/widgets/CustomField.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"
#include "tests/ZEuser/widgets/WidgetPictures.h"

namespace {

using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;

// Each test gets fresh views from the member initialisers; buildScreen must run before
// showErrorTip so the fields have a container to place the bubble in.
class CustomTipViewTest : public WidgetPictures {
protected:
    // A screen with two fields and the bubble added after them.
    void buildScreen(const Rect& first, const Rect& second) {
        screen->setFrame(Rect(0, 0, 1024, 768));
        name->setFrame(first);
        password->setFrame(second);
        screen->addSubview(name);
        screen->addSubview(password);
        // Added last so it sits above both fields in drawing order;
        // EveryFormLaysItsBubbleOverItsFields holds the real forms to the same order.
        screen->addSubview(tip);
    }

    // The icon is the bubble's first subview, so callers rely on the bubble having at least one
    // subview.
    static const std::shared_ptr<ui::View>& icon(const CustomTipView& tip) {
        return tip.subviews()[0];
    }

    std::shared_ptr<ui::View> screen = std::make_shared<ui::View>();
    std::shared_ptr<CustomField> name = std::make_shared<CustomField>();
    std::shared_ptr<CustomField> password = std::make_shared<CustomField>();
    std::shared_ptr<CustomTipView> tip = std::make_shared<CustomTipView>();
};

TEST_F(CustomTipViewTest, BubbleHangsUnderTheWholeFieldWithIconAndLabelInside) {
    const auto Phone = UserInterfaceIdiom::Phone;
    const auto Pad = UserInterfaceIdiom::Pad;
    // The expected frames follow one pattern per device class. On a phone the bubble starts 5 left
    // of the field, right at its bottom edge, and is 10 wider: field 40,100,300,44 gives
    // 35,144,310,60. On a tablet it starts 2.5 left and 1 below, and is 5 wider: 212,300,600,80
    // gives 209.5,381,605,88. The icon is half the notTip picture (33 gives 16.5, 53 gives 26.5),
    // and the label starts 5 (phone) or 10 (tablet) past it: 10 + 16.5 + 5 = 31.5.
    const struct {
        UserInterfaceIdiom idiom;
        InterfaceOrientation orientation;
        Rect field;
        Rect bubble;
        Rect icon;
        Rect label;
        double fontSize;
    } cases[] = {
        {Phone, InterfaceOrientation::Portrait, {40, 100, 300, 44}, {35, 144, 310, 60},
         {10, 23.7, 16.5, 16.5}, {31.5, 23.7, 260, 16.5}, 13},
        {Phone, InterfaceOrientation::LandscapeRight, {90, 60, 300, 40}, {85, 100, 310, 60},
         {10, 23.7, 16.5, 16.5}, {31.5, 23.7, 260, 16.5}, 13},
        {Pad, InterfaceOrientation::Portrait, {40, 100, 300, 44}, {37.5, 145, 305, 88},
         {20, 33.5, 26.5, 26.5}, {56.5, 33.5, 205, 26.5}, 24},
        {Pad, InterfaceOrientation::LandscapeLeft, {212, 300, 600, 80}, {209.5, 381, 605, 88},
         {20, 33.5, 26.5, 26.5}, {56.5, 33.5, 505, 26.5}, 24},
    };
    // Portrait and landscape cases of one device class expect the same offsets and icon frame, so
    // only the idiom changes the bubble's shape.
    for (const auto& c : cases) {
        useDevice(c.idiom, c.orientation);
        // Screen and bubble are created after useDevice so the bubble picks this case's pictures
        // and font; name and password are reused and added to the new screen.
        screen = std::make_shared<ui::View>();
        tip = std::make_shared<CustomTipView>();
        buildScreen(c.field, Rect(0, 0, 10, 10));
        // The bubble stays hidden until an error is shown.
        EXPECT_TRUE(tip->isHidden());

        tip->showErrorTip("请输入11位手机号！", *name->textField());
        // Layout runs before the frames are read so the icon and label are placed inside the
        // bubble.
        tip->layoutIfNeeded();
        EXPECT_FALSE(tip->isHidden());
        EXPECT_EQ(tip->errorLabel()->text(), "请输入11位手机号！");
        EXPECT_EQ(tip->frame(), c.bubble) << c.field;
        EXPECT_EQ(icon(*tip)->frame(), c.icon) << c.field;
        EXPECT_EQ(tip->errorLabel()->frame(), c.label) << c.field;
        EXPECT_EQ(tip->errorLabel()->font().pointSize(), c.fontSize);
    }
}

TEST_F(CustomTipViewTest, OneBubbleMovesBetweenFieldsAndKeepsAChangedFont) {
    buildScreen(Rect(40, 100, 300, 44), Rect(40, 200, 300, 44));
    // The size is set before any showErrorTip, and 12 must survive both later calls, which reuse
    // the same label.
    tip->setFount(12);
    tip->showErrorTip("账户不存在，请重新输入！", *name->textField());
    // The second call moves the existing bubble under the password field: its y becomes 200 + 44 =
    // 244 and the text is replaced.
    tip->showErrorTip("密码错误，请重新输入！", *password->textField());

    EXPECT_EQ(tip->frame(), Rect(35, 244, 310, 60));
    EXPECT_EQ(tip->errorLabel()->text(), "密码错误，请重新输入！");
    EXPECT_EQ(tip->errorLabel()->font().pointSize(), 12);
    // The screen still holds name, password and one bubble, so a tip for another field adds no
    // second bubble.
    EXPECT_EQ(screen->subviews().size(), 3u) << "one bubble, moved";

    // Clearing hides the bubble but leaves the last text in the label.
    tip->clearTip();
    EXPECT_TRUE(tip->isHidden());
    EXPECT_EQ(tip->errorLabel()->text(), "密码错误，请重新输入！");
}

TEST_F(CustomTipViewTest, AFieldOutsideAnyContainerShowsTheTextWhereTheBubbleWas) {
    buildScreen(Rect(40, 100, 300, 44), Rect(40, 200, 300, 44));
    // Places the bubble under the name field first, giving the frame checked below.
    tip->showErrorTip("用户名已被注册，请换个试试！", *name->textField());
    auto loose = std::make_shared<ZEUITextField>();
    ns::LogCapture log;

    // The loose field has no superview, so the bubble keeps its last frame, still takes the new
    // text, and logs a line containing "in no container".
    tip->showErrorTip("请输入正确的验证码！", *loose);
    EXPECT_EQ(tip->frame(), Rect(35, 144, 310, 60));
    EXPECT_EQ(tip->errorLabel()->text(), "请输入正确的验证码！");
    EXPECT_TRUE(log.contains("in no container"));
}

// A bubble hangs over the next field down, so every form adds it after its fields.
TEST_F(CustomTipViewTest, EveryFormLaysItsBubbleOverItsFields) {
    // True when the view, or any view beneath it, is a CustomField. A lambda cannot name itself,
    // so search takes itself as its first argument and recurses through self(self, child).
    const auto holdsAField = [](const ui::View& view) {
        const auto search = [](const auto& self, const ui::View& under) -> bool {
            if (dynamic_cast<const CustomField*>(&under)) return true;
            return std::ranges::any_of(under.subviews(), [&](const auto& child) { return self(self, *child); });
        };
        return search(search, view);
    };
    const struct {
        const char* form;
        std::function<std::pair<std::shared_ptr<ui::View>, std::shared_ptr<CustomTipView>>()> make;
    } forms[] = {
        {"sign-in", [] { auto v = std::make_shared<ZEuser_LoadingView>(); return std::pair{v, v->tip()}; }},
        {"registration", [] { auto v = std::make_shared<ZEuser_RegisterView>(); return std::pair{v, v->tip()}; }},
        {"password change", [] { auto v = std::make_shared<ZEuser_ChangePasswordView>(); return std::pair{v, v->tip()}; }},
        {"phone binding", [] { auto v = std::make_shared<ZEuser_bandingPhoneView>(); return std::pair{v, v->tip()}; }},
        {"phone change", [] { auto v = std::make_shared<ChangeTelView>(); return std::pair{v, v->tip()}; }},
        {"password recovery", [] { auto v = std::make_shared<FindPwdView>(); return std::pair{v, v->tip()}; }},
        {"new password", [] { auto v = std::make_shared<ReinstallPwdView>(); return std::pair{v, v->tip()}; }},
        {"user name recovery", [] { auto v = std::make_shared<FindUserNameView>(); return std::pair{v, v->tip()}; }},
    };
    for (const auto& form : forms) {
        const auto [view, bubble] = form.make();
        const auto& subviews = view->subviews();
        // Converted to the subviews' element type so find can compare the pointers.
        const std::shared_ptr<ui::View> bubbleView = bubble;
        // find returns the end when the bubble is not a direct subview, giving an index equal to
        // the size, which the ASSERT then rejects for that form.
        const auto bubbleAt = std::ranges::find(subviews, bubbleView) - subviews.begin();
        ASSERT_LT(bubbleAt, std::ssize(subviews)) << form.form;
        std::size_t fields = 0;
        for (std::ptrdiff_t i = 0; i < std::ssize(subviews); ++i) {
            // Any direct subview holding a field, however deep, must come before the bubble in
            // subview order, so the bubble is drawn above it.
            if (!holdsAField(*subviews[i])) continue;
            ++fields;
            EXPECT_LT(i, bubbleAt) << form.form << ": a field over the bubble";
        }
        // At least one field has to be found, or the order check would pass without checking
        // anything.
        EXPECT_GT(fields, 0u) << form.form;
    }
}

}  // namespace
