/*
 * Tests a registration prompt: a dim full-screen layer with a panel that holds a header, a
 * message, either a pair of choice buttons or one wide button, and a close button. showTip chooses
 * the buttons and the text by kind. showMessage turns the wide button into a confirm button whose
 * tap calls the delegate's backToClick, and a later showTip restores registration. Choice buttons
 * hide the prompt before they post "user_quick_login" or "user_register", and the close button
 * only hides. The message's font and alignment depend on its length in UTF-16 units, and the
 * prompt does not own its delegate.
 */
#include "libs/ZEuser/widgets/CustomRegisterAlertView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ZEuser/widgets/NotificationRecorder.h"
#include "tests/ZEuser/widgets/PromptDialogFixture.h"

namespace {

using ui::Rect;
using ui::UserInterfaceIdiom;
using widgets_testing::NotificationRecorder;

// Lists every notification the prompt can post. The recorder listens for all of them, so an
// unexpected post shows up in names().
const std::vector<std::string> kAllNotifications = {"user_quick_login", "user_register"};

// Pictures are compared by file name only. A missing image gives "(none)", so a null shows up as a
// readable mismatch.
std::string pictureFile(const std::shared_ptr<ui::Image>& image) {
    return image ? image->file().filename().string() : "(none)";
}

// Counts calls to backToClick, which is how message mode confirms.
class ConfirmationDelegate : public CustomRegisterAlertViewDelegate {
public:
    void backToClick() override { ++confirmations; }
    int confirmations = 0;
};

// Overrides nothing, for the case where the delegate does not handle confirm.
class NotListeningDelegate : public CustomRegisterAlertViewDelegate {};

class CustomRegisterAlertViewTest : public widgets_testing::PromptDialogFixture {
protected:
    // Uses a phone landscape screen for the tests that do not check layout.
    std::shared_ptr<CustomRegisterAlertView> phonePrompt() {
        return promptOn<CustomRegisterAlertView>({480, 320});
    }
};

TEST_F(CustomRegisterAlertViewTest, PanelAndItsPartsFollowDeviceSizeAndSystemVersion) {
    // Worked phone row: the panel x is (480 − 301.5) / 2 = 89.25. The close button lies inside the
    // panel, at 301.5 − 44.25 = 257.25 and 15 above its top, so it sticks out past the panel. The
    // wide button keeps 22 margins: 301.5 − 22 − 257.5 = 22. On tablets the buttons sit 59 below
    // the message: 160.5 + 100 + 59 = 319.5 on 7.1, and 160.5 + 90 + 59 = 309.5 on 8.0 and 10.0.
    const struct {
        UserInterfaceIdiom idiom;
        const char* system;
        ui::Size size;
        Rect panel, header, message, left, right, wide, close, closePicture;
    } cases[] = {
        {UserInterfaceIdiom::Phone, "7.0", {480, 320}, {89.25, 51.25, 301.5, 217.5},
         {6.75, 0, 288, 37.5}, {36.75, 72.5, 230.5, 50}, {27.75, 152.5, 116.5, 33.5},
         {157.25, 152.5, 116.5, 33.5}, {22, 152.5, 257.5, 33.5}, {257.25, -15, 50, 50},
         {7.75, 7.75, 34.5, 34.5}},
        // The size is cut to whole points first.
        {UserInterfaceIdiom::Phone, "6.1", {480, 320.7}, {89.25, 51.25, 301.5, 217.5},
         {6.75, 0, 288, 37.5}, {36.75, 72.5, 230.5, 50}, {27.75, 152.5, 116.5, 33.5},
         {157.25, 152.5, 116.5, 33.5}, {22, 152.5, 257.5, 33.5}, {257.25, -15, 50, 50},
         {7.75, 7.75, 34.5, 34.5}},
        {UserInterfaceIdiom::Phone, "7.0", {320, 480}, {9.25, 131.25, 301.5, 217.5},
         {6.75, 0, 288, 37.5}, {36.75, 72.5, 230.5, 50}, {27.75, 152.5, 116.5, 33.5},
         {157.25, 152.5, 116.5, 33.5}, {22, 152.5, 257.5, 33.5}, {257.25, -15, 50, 50},
         {7.75, 7.75, 34.5, 34.5}},
        // On tablets the message is 100 high on system 7, else 90, and the buttons follow it;
        // the close picture sits off centre in its button.
        {UserInterfaceIdiom::Pad, "7.1", {1024, 768}, {173.5, 154.75, 677, 458.5},
         {7, 0, 663, 90.5}, {77, 160.5, 509, 100}, {67, 319.5, 251, 76.5},
         {359, 319.5, 251, 76.5}, {51.5, 319.5, 574, 76.5}, {605, -22.4, 70, 70},
         {8, 8, 59, 59}},
        {UserInterfaceIdiom::Pad, "10.0", {768, 1024}, {45.5, 282.75, 677, 458.5},
         {7, 0, 663, 90.5}, {77, 160.5, 509, 90}, {67, 309.5, 251, 76.5},
         {359, 309.5, 251, 76.5}, {51.5, 309.5, 574, 76.5}, {605, -22.4, 70, 70},
         {8, 8, 59, 59}},
        {UserInterfaceIdiom::Pad, "8.0", {1024, 768}, {173.5, 154.75, 677, 458.5},
         {7, 0, 663, 90.5}, {77, 160.5, 509, 90}, {67, 309.5, 251, 76.5},
         {359, 309.5, 251, 76.5}, {51.5, 309.5, 574, 76.5}, {605, -22.4, 70, 70},
         {8, 8, 59, 59}},
    };
    for (const auto& c : cases) {
        useDevice(c.idiom);
        ui::Device::current().setSystemVersion(c.system);
        auto prompt = promptOn<CustomRegisterAlertView>(c.size);
        // Each failure message names both the size and the system version, because the same size
        // is laid out differently on different versions.
        const std::string where = toString(c.size) + " on " + c.system;
        EXPECT_EQ(prompt->bgImg()->frame(), c.panel) << where;
        EXPECT_EQ(prompt->topBgImg()->frame(), c.header) << where;
        EXPECT_EQ(prompt->topLabel()->frame(), c.header) << where;
        EXPECT_EQ(prompt->titleLabel()->frame(), c.message) << where;
        EXPECT_EQ(prompt->btnLeft()->frame(), c.left) << where;
        EXPECT_EQ(prompt->btnRight()->frame(), c.right) << where;
        EXPECT_EQ(prompt->btnAll()->frame(), c.wide) << where;
        EXPECT_EQ(prompt->btnClose()->frame(), c.close) << where;
        EXPECT_EQ(prompt->imgClose()->frame(), c.closePicture) << where;
    }
}

// Phones and tablets use different picture files and font sizes. All three text buttons share one
// font and a white title.
TEST_F(CustomRegisterAlertViewTest, PicturesAndFontsFollowTheDeviceClass) {
    const struct {
        UserInterfaceIdiom idiom;
        const char *panel, *header, *left, *right, *wide, *close;
        double buttonFont, headerFont, messageFont;
    } cases[] = {
        {UserInterfaceIdiom::Phone, "mandatoryBg.png", "mandatoryTop.png", "mandatoryBtnLeft.png",
         "mandatoryBtnRight.png", "mandatoryBtnAll.png", "mandatoryClose.png", 18, 16, 13},
        {UserInterfaceIdiom::Pad, "mandatoryBg_iPad.png", "mandatorytopipad.png",
         "mandatoryBtnLeft_iPad.png", "mandatorybtnrightipad.png", "mandatoryBtnAll_iPad.png",
         "mandatoryCloseiPad.png", 28, 28, 26},
    };
    for (const auto& c : cases) {
        useDevice(c.idiom);
        CustomRegisterAlertView prompt;
        EXPECT_EQ(pictureFile(prompt.bgImg()->image()), c.panel);
        EXPECT_EQ(pictureFile(prompt.topBgImg()->image()), c.header);
        EXPECT_EQ(pictureFile(prompt.btnLeft()->currentBackgroundImage()), c.left);
        EXPECT_EQ(pictureFile(prompt.btnRight()->currentBackgroundImage()), c.right);
        EXPECT_EQ(pictureFile(prompt.btnAll()->currentBackgroundImage()), c.wide);
        EXPECT_EQ(pictureFile(prompt.imgClose()->image()), c.close);
        for (const auto& button : {prompt.btnLeft(), prompt.btnRight(), prompt.btnAll()}) {
            EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(c.buttonFont));
            EXPECT_EQ(button->currentTitleColor(), ui::Color::white(1));
        }
        EXPECT_EQ(prompt.topLabel()->font(), ui::Font::systemFont(c.headerFont));
        EXPECT_EQ(prompt.titleLabel()->font(), ui::Font::systemFont(c.messageFont));
    }
}

TEST_F(CustomRegisterAlertViewTest, StartsHiddenAsADimLayerOverAPanelWithItsTexts) {
    auto prompt = phonePrompt();
    // The prompt starts hidden, with a black background at alpha 0.3 that dims the screen.
    EXPECT_TRUE(prompt->isHidden());
    EXPECT_EQ(prompt->backgroundColor(), ui::Color::white(0, 0.3));
    EXPECT_EQ(prompt->topLabel()->text(), "温馨提示");
    EXPECT_EQ(prompt->topLabel()->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(prompt->titleLabel()->textColor(), ui::Color::rgb255(38, 38, 38));
    EXPECT_EQ(prompt->titleLabel()->numberOfLines(), 3);
    EXPECT_EQ(prompt->titleLabel()->lineBreakMode(), ui::LineBreakMode::CharacterWrap);
    EXPECT_EQ(prompt->btnLeft()->currentTitle(), "下次再说");
    EXPECT_EQ(prompt->btnRight()->currentTitle(), "立即注册");
    EXPECT_EQ(prompt->btnAll()->currentTitle(), "立即注册");
    // Every panel part is a subview of the panel picture, in this order, with the close button
    // last and so on top.
    EXPECT_EQ(prompt->bgImg()->subviews(),
              (std::vector<std::shared_ptr<ui::View>>{
                  prompt->topBgImg(), prompt->topLabel(), prompt->titleLabel(), prompt->btnLeft(),
                  prompt->btnRight(), prompt->btnAll(), prompt->btnClose()}));

    // Shown, the layer takes every touch on it; hidden, the screen below gets them again.
    auto below = std::make_shared<ui::Button>(Rect(0, 0, 480, 320));
    screen->insertSubview(below, 0);
    prompt->showTip(1);
    EXPECT_EQ(player.tapAt(*screen, {10, 10}), prompt);
    prompt->hiddenTip();
    EXPECT_EQ(player.tapAt(*screen, {10, 10}), below);
}

// Kind 1 shows the left and right pair with the trial-mode text. Kinds 0 and 2 show only the wide
// button with the spending text.
TEST_F(CustomRegisterAlertViewTest, ShowTipChoosesTheButtonsAndTheText) {
    const struct {
        int kind;
        bool pair;
        const char* text;
    } cases[] = {
        {1, true, "您当前为试玩模式, 为了确保您的账户安全, 建议立即注册正式账户!"},
        {0, false, "您的累积消费已超过30元, 为了确保您的游戏账户安全, 请立即注册正式账号后再登录游戏."},
        {2, false, "您的累积消费已超过30元, 为了确保您的游戏账户安全, 请立即注册正式账号后再登录游戏."},
    };
    for (const auto& c : cases) {
        auto prompt = phonePrompt();
        prompt->showTip(c.kind);
        EXPECT_FALSE(prompt->isHidden()) << c.kind;
        EXPECT_EQ(prompt->btnLeft()->isHidden(), !c.pair) << c.kind;
        EXPECT_EQ(prompt->btnRight()->isHidden(), !c.pair) << c.kind;
        EXPECT_EQ(prompt->btnAll()->isHidden(), c.pair) << c.kind;
        EXPECT_EQ(prompt->titleLabel()->text(), c.text) << c.kind;
    }
}

TEST_F(CustomRegisterAlertViewTest, ChoicesHideThePromptBeforeTheirNotificationArrives) {
    const struct {
        int kind;
        std::shared_ptr<ui::Button> (*button)(CustomRegisterAlertView&);
        const char* notification;
    } cases[] = {
        {1, [](CustomRegisterAlertView& p) { return p.btnLeft(); }, "user_quick_login"},
        {1, [](CustomRegisterAlertView& p) { return p.btnRight(); }, "user_register"},
        {0, [](CustomRegisterAlertView& p) { return p.btnAll(); }, "user_register"},
    };
    for (const auto& c : cases) {
        auto prompt = phonePrompt();
        bool hiddenOnDelivery = false;
        // An observer that shows the prompt again leaves it shown.
        NotificationRecorder recorder(kAllNotifications, [&](const std::string&) {
            hiddenOnDelivery = prompt->isHidden();
            prompt->showTip(c.kind);
        });
        prompt->showTip(c.kind);
        auto button = c.button(*prompt);
        EXPECT_EQ(player.tap(*button), button) << c.notification;
        EXPECT_EQ(recorder.names(), std::vector<std::string>{c.notification});
        EXPECT_TRUE(hiddenOnDelivery) << c.notification;
        EXPECT_FALSE(prompt->isHidden()) << c.notification;
    }
}

TEST_F(CustomRegisterAlertViewTest, CloseButtonOnlyHidesInEveryUse) {
    // One delegate is shared by both passes. It stays at zero confirmations because the close
    // button never confirms, whether the prompt shows a tip or a message.
    auto delegate = std::make_shared<ConfirmationDelegate>();
    for (bool message : {false, true}) {
        auto prompt = phonePrompt();
        prompt->setDelegate(delegate);
        NotificationRecorder recorder(kAllNotifications);
        if (message) {
            prompt->showMessage("已发送");
        } else {
            prompt->showTip(1);
        }
        EXPECT_EQ(player.tap(*prompt->btnClose()), prompt->btnClose());
        EXPECT_TRUE(prompt->isHidden());
        EXPECT_TRUE(recorder.names().empty());
    }
    EXPECT_EQ(delegate->confirmations, 0);
}

TEST_F(CustomRegisterAlertViewTest, MessageModeConfirmsOnceAndShowTipRestoresRegistration) {
    auto delegate = std::make_shared<ConfirmationDelegate>();
    auto prompt = phonePrompt();
    prompt->setDelegate(delegate);
    NotificationRecorder recorder(kAllNotifications);
    prompt->showTip(1);
    // showMessage is called twice on purpose: the wide button must still have a single tap action,
    // so one tap confirms only once.
    prompt->showMessage("密码修改成功");
    prompt->showMessage("手机绑定成功，请牢记您的手机号码");
    EXPECT_TRUE(prompt->isShowingMessage());
    EXPECT_TRUE(prompt->btnLeft()->isHidden());
    EXPECT_TRUE(prompt->btnRight()->isHidden());
    EXPECT_FALSE(prompt->btnAll()->isHidden());
    EXPECT_EQ(prompt->btnAll()->currentTitle(), "确 定");
    EXPECT_EQ(pictureFile(prompt->btnAll()->currentBackgroundImage()), "btnallqueding.png");
    EXPECT_EQ(prompt->btnAll()->actionCount(ui::ControlEvent::TouchUpInside), 1u);
    EXPECT_EQ(prompt->titleLabel()->text(), "手机绑定成功，请牢记您的手机号码");

    // The confirm tap hides the prompt and calls backToClick, and it posts no notification.
    player.tap(*prompt->btnAll());
    EXPECT_TRUE(prompt->isHidden());
    EXPECT_EQ(delegate->confirmations, 1);
    EXPECT_TRUE(recorder.names().empty());

    // showTip(0) brings back the registration title, picture, 13-point font and left alignment.
    // The wide button then posts "user_register" again without confirming.
    prompt->showTip(0);
    EXPECT_FALSE(prompt->isShowingMessage());
    EXPECT_EQ(prompt->btnAll()->currentTitle(), "立即注册");
    EXPECT_EQ(pictureFile(prompt->btnAll()->currentBackgroundImage()), "mandatoryBtnAll.png");
    EXPECT_EQ(prompt->titleLabel()->font(), ui::Font::systemFont(13));
    EXPECT_EQ(prompt->titleLabel()->textAlignment(), ui::TextAlignment::Left);
    player.tap(*prompt->btnAll());
    EXPECT_EQ(recorder.names(), std::vector<std::string>{"user_register"});
    EXPECT_EQ(delegate->confirmations, 1);
}

TEST_F(CustomRegisterAlertViewTest, ConfirmWithoutAListeningDelegateOnlyHides) {
    enum class Delegate { None, NotListening, Gone };
    // Covers three delegates: none, one that overrides nothing, and one released before the tap.
    // In every case the tap only hides the prompt and posts nothing.
    for (Delegate kind : {Delegate::None, Delegate::NotListening, Delegate::Gone}) {
        std::shared_ptr<CustomRegisterAlertViewDelegate> delegate;
        if (kind == Delegate::NotListening) delegate = std::make_shared<NotListeningDelegate>();
        if (kind == Delegate::Gone) delegate = std::make_shared<ConfirmationDelegate>();
        auto prompt = phonePrompt();
        prompt->setDelegate(delegate);
        NotificationRecorder recorder(kAllNotifications);
        prompt->showMessage("已发送");
        if (kind == Delegate::Gone) delegate.reset();  // the prompt does not keep its delegate
        player.tap(*prompt->btnAll());
        EXPECT_TRUE(prompt->isHidden());
        EXPECT_TRUE(recorder.names().empty());
    }
}

TEST_F(CustomRegisterAlertViewTest, MessageFontAndAlignmentFollowItsLengthInUtf16Units) {
    const struct {
        UserInterfaceIdiom idiom;
        const char* text;
        double size;
        ui::TextAlignment alignment;
    } cases[] = {
        {UserInterfaceIdiom::Phone, "一二三四五六七八九十", 18, ui::TextAlignment::Center},
        {UserInterfaceIdiom::Phone, "一二三四五六七八九十一", 18, ui::TextAlignment::Left},
        {UserInterfaceIdiom::Phone, "一二三四五六七八九十一二三四五六七八九十", 18,
         ui::TextAlignment::Left},
        {UserInterfaceIdiom::Phone, "一二三四五六七八九十一二三四五六七八九十一", 13,
         ui::TextAlignment::Left},
        // Six characters beyond the basic plane are twelve units.
        {UserInterfaceIdiom::Phone, "😀😀😀😀😀😀", 18, ui::TextAlignment::Left},
        {UserInterfaceIdiom::Pad, "一二三四五六七八九十", 24, ui::TextAlignment::Center},
        {UserInterfaceIdiom::Pad, "一二三四五六七八九十一二三四五六七八九十一", 24,
         ui::TextAlignment::Left},
    };
    for (const auto& c : cases) {
        useDevice(c.idiom);
        CustomRegisterAlertView prompt;
        // showMessage alone shows the prompt, even when it is not on any screen.
        prompt.showMessage(c.text);
        EXPECT_FALSE(prompt.isHidden());
        EXPECT_EQ(prompt.titleLabel()->font(), ui::Font::systemFont(c.size)) << c.text;
        EXPECT_EQ(prompt.titleLabel()->textAlignment(), c.alignment) << c.text;
    }
}

}  // namespace
