/*
 * Drives the ZeUserSDK facade through OverlayFixture, which supplies a window root, a scripted
 * server and transport, a store and a player that taps views. The facade is built on first use, so
 * a test can choose its device and window size first. The checks cover the layout arithmetic of
 * the panel and close button for each device class, the keyboard lift, how opening and closing
 * leave the three navigation stacks, which screen appears depending on whether the shared UserInfo
 * map names an account, and how notifications posted by the screens reach the game delegate and
 * close the overlay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animator.h"
#include "platform/ui/TextField.h"
#include "tests/ZEuser/screens/OverlayFixture.h"
#include "tests/ZEuser/screens/ScreenLooks.h"
#include "tests/support/PngFile.h"

namespace {

using screens_testing::useDevice;
using testing_support::ScriptedReply;
using ui::InterfaceOrientation;
using ui::Rect;
using ui::UserInterfaceIdiom;
using Calls = std::vector<std::string>;

// "uesr_tel_stat" is the string "0" here, which gives the caption for an account without a bound
// phone.
const nlohmann::json kAccount = {{"user_name", "alice"},
                                 {"uesr_token", "tok-1"},
                                 {"uesr_guid", "guid-1"},
                                 {"uesr_tel_stat", "0"}};

// The game's side: each call as one line, with whether the map still named an account then.
class RecordingDelegate : public ZeUserSDKDelegate {
public:
    void userLogin(const std::string& guid, const std::string& key) override {
        calls.push_back("userLogin " + guid + " " + key);
    }
    void quickGame(const std::string& guid, const std::string& key) override {
        calls.push_back("quickGame " + guid + " " + key);
    }
    void userLoginOut(const std::string& guid) override {
        calls.push_back("userLoginOut " + guid);
        // Records the map's user_name at the moment of the call, so a test can show the game hears
        // of the logout before the map is emptied.
        accountWhenLoggedOut = UserInfo::getUserInfoText("user_name");
    }
    Calls calls;
    std::optional<std::string> accountWhenLoggedOut;
};

constexpr const char* kPhoneClose = "ZE_userImg.bundle/rightClose.png";
constexpr const char* kTabletClose = "ZE_userImg_iPad.bundle/rightClose_iPad.png";

class ZeUserSDKTest : public screens_testing::OverlayFixture {
protected:
    // The close button's pictures of both device classes, so that the facade's choice shows.
    ZeUserSDKTest() {
        // Writes a 69×69 PNG for both pictures so either one loads, and pictureName tells which
        // one the facade chose.
        for (const char* picture : {kPhoneClose, kTabletClose}) {
            testing_support::writePng(ns::Bundle::main().root() / picture, 69, 69);
        }
    }

    // Made on first use, after a test has chosen its device and window.
    ZeUserSDK& facade() {
        if (!facade_) {
            // Opens a default 320×480 window only when the test has not already opened one.
            if (!ui::Application::shared().delegate()) openWindow({320, 480});
            facade_ = ZeUserSDK::create({transport, store.get()});
            // The game delegate is set right after creation, before any showing.
            facade_->setZeUserSDKDelegate(game);
        }
        return *facade_;
    }
    ui::View& rootView() { return *windowRoot->view(); }

    // Sign-in is shown when the overlay is open, the sign-in stack is visible and the account menu
    // is hidden.
    bool signInShown() {
        return overlayOpen() && !facade().loadingNav()->view()->isHidden() &&
               facade().accountMenuNav()->view()->isHidden();
    }
    bool menuShown() { return overlayOpen() && !facade().accountMenuNav()->view()->isHidden(); }
    bool overlayOpen() {
        // Open means shardView sits on the window's root view and both it and the panel are
        // visible.
        return facade().shardView()->superview().get() == &rootView() && !facade().shardView()->isHidden() &&
               !facade().backGround()->isHidden();
    }
    // Closed: everything hidden, every stack at its root.
    bool closed() {
        // Starts from both overlay views being hidden and requires every stack to be hidden and
        // popped to its single root controller.
        bool allClosed = facade().shardView()->isHidden() && facade().backGround()->isHidden();
        for (const auto& stack : stacks()) {
            allClosed = allClosed && stack->view()->isHidden() && stack->viewControllers().size() == 1;
        }
        return allClosed;
    }
    std::vector<std::shared_ptr<ui::NavigationController>> stacks() {
        return {facade().loadingNav(), facade().accountMenuNav(), facade().retrieveNav()};
    }
    std::size_t requestsTo(const std::string& route) {
        std::size_t count = 0;
        // Counts requests whose target ends in the route; the bool from ends_with adds 0 or 1.
        for (const auto& request : server.requests()) count += request.target.ends_with("r=user/" + route);
        return count;
    }
    ui::TextField& signInNameField() { return *facade().loadingView()->loadingView()->userNameField()->textField(); }

    std::shared_ptr<RecordingDelegate> game = std::make_shared<RecordingDelegate>();

private:
    std::shared_ptr<ZeUserSDK> facade_;
};

// Root sizes are cut to whole points first.
TEST_F(ZeUserSDKTest, PanelAndCloseButtonFollowTheDeviceClassAndTheRootsShape) {
    struct Case {
        AccountLook::DeviceClass device;
        ui::Size root;
        Rect panel, close, image;
    };
    const auto phone = AccountLook::DeviceClass::Phone;
    const auto tablet = AccountLook::DeviceClass::Tablet;
    // Phone 320×480: panel x = (320-299)/2 = 10.5, y = (480-416)/2 = 32. The close button's x is
    // the panel's right edge minus ¾ of its size: 309.5 - 37.5 = 272. Its y is the panel's top
    // minus 0.24 of its size: 32 - 12 = 20. The image is centred: (50-34.5)/2 = 7.75. The
    // 320.9×480.9 root gives the same rects as 320×480.
    const Case cases[] = {
        {phone, {320, 480}, {10.5, 32, 299, 416}, {272, 20, 50, 50}, {7.75, 7.75, 34.5, 34.5}},
        {phone, {320.9, 480.9}, {10.5, 32, 299, 416}, {272, 20, 50, 50}, {7.75, 7.75, 34.5, 34.5}},
        {phone, {480, 320}, {20, 20, 440, 295}, {422.5, 8, 50, 50}, {7.75, 7.75, 34.5, 34.5}},
        {phone, {480, 480}, {20, 20, 440, 455}, {422.5, 8, 50, 50}, {7.75, 7.75, 34.5, 34.5}},
        {tablet, {1024, 768}, {43, 48, 938, 672}, {928.5, 31.2, 70, 70}, {7.5, 7.5, 55, 55}},
        {tablet, {768, 1024}, {43, 48, 682, 928}, {672.5, 31.2, 70, 70}, {7.5, 7.5, 55, 55}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ui::toString(c.root));
        const auto placed = ZeUserSDK::placement(c.device, c.root);
        EXPECT_EQ(placed.panel, c.panel);
        EXPECT_EQ(placed.closeButton, c.close);
        EXPECT_EQ(placed.closeImage, c.image);
    }
}

TEST_F(ZeUserSDKTest, OpeningLaysTheOverlayOutOnTheRootView) {
    useDevice(UserInterfaceIdiom::Pad, InterfaceOrientation::LandscapeRight);
    openWindow({1024, 768});
    ns::LogCapture log;
    // The iPad idiom in landscape gives the tablet sizes: panel (1024-938)/2 = 43, (768-672)/2 =
    // 48.
    facade().showLoginView();
    EXPECT_EQ(facade().shardView()->frame(), Rect(0, 0, 1024, 768));
    EXPECT_EQ(facade().shardView()->backgroundColor(), ui::Color::white(0, 0.5));
    EXPECT_EQ(facade().backGround()->frame(), Rect(43, 48, 938, 672));
    EXPECT_EQ(facade().backGround()->cornerRadius(), 4);
    EXPECT_TRUE(facade().backGround()->clipsToBounds());
    for (const auto& stack : stacks()) EXPECT_EQ(stack->view()->frame(), Rect(0, 0, 938, 672));
    EXPECT_EQ(facade().closeBtn()->frame(), Rect(928.5, 31.2, 70, 70));
    EXPECT_EQ(facade().closeImg()->frame(), Rect(7.5, 7.5, 55, 55));
    EXPECT_EQ(screens_testing::pictureName(facade().closeImg()->image()), kTabletClose);
    // Opening logs the class of the root's view controller and the shardView frame.
    EXPECT_TRUE(log.contains("class  ui::ViewController"));
    EXPECT_TRUE(log.contains("shardView frame " + ui::toString(Rect(0, 0, 1024, 768))));
}

TEST_F(ZeUserSDKTest, CloseButtonShowsThePictureOfItsDeviceClass) {
    const struct {
        UserInterfaceIdiom idiom;
        const char* picture;
    } cases[] = {{UserInterfaceIdiom::Phone, kPhoneClose}, {UserInterfaceIdiom::Pad, kTabletClose}};
    for (const auto& c : cases) {
        useDevice(c.idiom, InterfaceOrientation::Portrait);
        // Built directly rather than through facade(), so each idiom gets its own facade with its
        // own picture.
        const auto made = ZeUserSDK::create({transport, store.get()});
        EXPECT_EQ(screens_testing::pictureName(made->closeImg()->image()), c.picture);
    }
}

// The panel's top: (H - panel height) / 2 - lift; the close button follows it.
TEST_F(ZeUserSDKTest, KeyboardLiftsThePanelWhileItShowsAndPutsItBack) {
    struct Case {
        UserInterfaceIdiom idiom;
        ui::Size root;
        double liftedY;
    };
    // The lift amounts follow from the formula: phone 320×480 gives (480-416)/2 - 120 = -88, and
    // phone 480×320 gives (320-295)/2 - 80 = -67.5. The close button takes the same y as the panel
    // while lifted.
    const Case cases[] = {
        {UserInterfaceIdiom::Phone, {320, 480}, -88},
        {UserInterfaceIdiom::Phone, {480, 320}, -67.5},
        {UserInterfaceIdiom::Pad, {1024, 768}, -102},
        {UserInterfaceIdiom::Pad, {768, 1024}, -72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ui::toString(c.root));
        useDevice(c.idiom, InterfaceOrientation::Portrait);
        openWindow(c.root);
        // A new facade per case; closeTest at the end of the loop closes it before the next case
        // opens another window.
        auto facade = ZeUserSDK::create({transport, store.get()});
        facade->showLoginView();
        const Rect panel = facade->backGround()->frame();
        const Rect close = facade->closeBtn()->frame();
        auto& field = *facade->loadingView()->loadingView()->userNameField()->textField();

        // Focusing the overlay's name field moves the panel and the close button to the lifted y,
        // animating the frame over 0.3 s.
        ASSERT_TRUE(field.becomeFirstResponder());
        EXPECT_EQ(facade->backGround()->frame(), Rect(panel.x(), c.liftedY, panel.width(), panel.height()));
        EXPECT_EQ(facade->closeBtn()->frame(), Rect(close.x(), c.liftedY, close.width(), close.height()));
        EXPECT_EQ(ui::Animator::shared().lastDuration(*facade->backGround(), "frame"), 0.3);

        // Losing focus restores both original frames, again animated over 0.3 s.
        field.resignFirstResponder();
        EXPECT_EQ(facade->backGround()->frame(), panel);
        EXPECT_EQ(facade->closeBtn()->frame(), close);
        EXPECT_EQ(ui::Animator::shared().lastDuration(*facade->closeBtn(), "frame"), 0.3);
        facade->closeTest();
    }
}

TEST_F(ZeUserSDKTest, KeyboardIsIgnoredWhileTheOverlayIsClosed) {
    facade().showLoginView();
    const Rect panel = facade().backGround()->frame();
    facade().closeTest();
    auto elsewhere = std::make_shared<ui::TextField>();
    rootView().addSubview(elsewhere);
    // Once the overlay is closed, a keyboard raised by an unrelated field leaves the panel's frame
    // unchanged.
    ASSERT_TRUE(elsewhere->becomeFirstResponder());
    EXPECT_EQ(facade().backGround()->frame(), panel);
}

TEST_F(ZeUserSDKTest, CloseButtonClosesAndClosingTakesTheKeyboardFromTheOverlaysField) {
    facade().showLoginView();
    player.tap(*facade().closeBtn());
    EXPECT_TRUE(closed());
    // Closing hides shardView but leaves it attached to the root view.
    EXPECT_EQ(facade().shardView()->superview().get(), &rootView());  // kept, hidden

    facade().showLoginView();
    ASSERT_TRUE(signInNameField().becomeFirstResponder());
    // Closing also resigns the overlay field's keyboard.
    facade().closeTest();
    EXPECT_FALSE(signInNameField().isFirstResponder());
    EXPECT_TRUE(closed());
}

TEST_F(ZeUserSDKTest, EachSignInShowingComesToTheFrontEmptiedAndAsksForTheDeviceList) {
    facade().showLoginView();
    EXPECT_TRUE(signInShown());
    signInNameField().setText("bob");
    // A view added above the overlay, so the next showing must bring shardView back to the front.
    rootView().addSubview(std::make_shared<ui::View>());

    facade().showLoginView();
    EXPECT_TRUE(signInShown());
    EXPECT_EQ(rootView().subviews().back(), facade().shardView());
    EXPECT_EQ(signInNameField().text(), "");
    // Each sign-in showing asks GetUserNameListByDevice, so two showings make two requests.
    ASSERT_TRUE(runUntil([&] { return requestsTo("GetUserNameListByDevice") == 2; }));
}

TEST_F(ZeUserSDKTest, ASignedInAccountOpensTheMenuWithItsPhoneCaption) {
    struct Case {
        nlohmann::json telState;  // null: no entry
        const char* caption;
    };
    // A tel state of "1" or 1 gives the first caption. "0" or no entry gives the second. The menu
    // opens with the sign-in stack hidden, and no device-list request is made.
    const Case cases[] = {{"1", "修改绑定手机"}, {1, "修改绑定手机"}, {"0", "绑定手机"}, {nullptr, "绑定手机"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.telState.dump());
        nlohmann::json account = kAccount;
        account.erase("uesr_tel_stat");
        if (!c.telState.is_null()) account["uesr_tel_stat"] = c.telState;
        UserInfo::setUserInfoMap(account);
        facade().showLoginView();
        EXPECT_TRUE(menuShown());
        EXPECT_TRUE(facade().loadingNav()->view()->isHidden());
        EXPECT_EQ(facade().accountMenuView()->acView()->bindingLabel()->text(), c.caption);
        facade().closeTest();
    }
    EXPECT_EQ(requestsTo("GetUserNameListByDevice"), 0u);
}

TEST_F(ZeUserSDKTest, ScreensNotificationsReachTheGameAndCloseTheOverlay) {
    struct Case {
        const char* name;
        nlohmann::json object;  // null: none
        Calls calls;
    };
    // NOTF_LOGIN and NOTF_QUICK pass guid and token_key. A numeric guid arrives as "42", and a
    // missing value arrives as "". NOTF_TIMEOUT reads "uesr_guid", so a plain "guid" gives an
    // empty one. NOTF_CLOSEVIEW only closes. Every case ends closed.
    const Case cases[] = {
        {"NOTF_LOGIN", {{"user_name", "bob"}, {"guid", "g-2"}, {"token_key", "k-2"}}, {"userLogin g-2 k-2"}},
        {"NOTF_LOGIN", {{"user_name", "bob"}, {"guid", 42}}, {"userLogin 42 "}},
        {"NOTF_QUICK", {{"guid", "g-3"}, {"token_key", "k-3"}}, {"quickGame g-3 k-3"}},
        {"NOTF_LOGINOUT", {{"guid", "g-4"}}, {"userLoginOut g-4"}},
        {"NOTF_LOGINOUT", nlohmann::json::object(), {"userLoginOut "}},
        {"NOTF_TIMEOUT", {{"uesr_guid", "guid-1"}, {"user_name", "alice"}}, {"userLoginOut guid-1"}},
        {"NOTF_TIMEOUT", {{"guid", "guid-1"}}, {"userLoginOut "}},
        {"NOTF_CLOSEVIEW", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.object.dump());
        UserInfo::setUserInfoMap(kAccount);
        game->calls.clear();
        facade().showLoginView();
        if (c.object.is_null()) {
            // A null object means the notification is posted without one.
            ns::NotificationCenter::defaultCenter().post(c.name);
        } else {
            ns::NotificationCenter::defaultCenter().post(c.name, c.object);
        }
        EXPECT_EQ(game->calls, c.calls);
        EXPECT_TRUE(closed());
        // Only the menu's logout empties the map; the facade never does.
        EXPECT_EQ(UserInfo::getUserInfoText("user_name"), "alice");
    }
}

TEST_F(ZeUserSDKTest, WithoutAGameTheOverlayStillCloses) {
    // An empty delegate: the notification still closes the overlay with no game to call.
    facade().setZeUserSDKDelegate({});
    facade().showLoginView();
    ns::NotificationCenter::defaultCenter().post("NOTF_LOGIN", nlohmann::json{{"guid", "g"}});
    EXPECT_TRUE(closed());
}

TEST_F(ZeUserSDKTest, GoBackPopsOneLevelOnEveryStackAndReviewPopsToTheRoots) {
    facade().showLoginView();
    for (const auto& stack : stacks()) {
        // Two pushes on each stack make every depth 3.
        for (int i = 0; i < 2; ++i) stack->pushViewController(std::make_shared<ui::ViewController>(), ui::Animated::No);
    }
    const auto depths = [&] {
        std::vector<std::size_t> sizes;
        for (const auto& stack : stacks()) sizes.push_back(stack->viewControllers().size());
        return sizes;
    };
    // GOBACK pops one level on each stack, animated: 3 → 2. REVIEW pops to the roots without
    // animation. A GOBACK at the roots leaves depth 1 and sign-in still showing.
    ns::NotificationCenter::defaultCenter().post("NOTF_GOBACK");
    EXPECT_EQ(depths(), (std::vector<std::size_t>{2, 2, 2}));
    EXPECT_EQ(facade().retrieveNav()->lastTransitionAnimation(), ui::Animated::Yes);
    ns::NotificationCenter::defaultCenter().post("NOTF_REVIEW");
    EXPECT_EQ(depths(), (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_EQ(facade().loadingNav()->lastTransitionAnimation(), ui::Animated::No);
    ns::NotificationCenter::defaultCenter().post("NOTF_GOBACK");
    EXPECT_EQ(depths(), (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_TRUE(signInShown());
}

TEST_F(ZeUserSDKTest, BindNowOpensTheMenuOverTheSignInStack) {
    facade().showLoginView();
    // A registration fills the map before its screen offers to bind a phone.
    UserInfo::setUserInfoMap({{"user_name", "bob"}, {"uesr_guid", "g"}, {"service_token_key", "k"}});
    // NOTF_LOGBANDING opens the menu on top of the sign-in stack, which stays visible beneath it
    // in the panel's subview order. The caption is the unbound one because the map has no
    // "uesr_tel_stat".
    ns::NotificationCenter::defaultCenter().post("NOTF_LOGBANDING");
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(facade().loadingNav()->view()->isHidden());
    const auto& panelViews = facade().backGround()->subviews();
    EXPECT_EQ(panelViews[0], facade().loadingNav()->view());
    EXPECT_EQ(panelViews[1], facade().accountMenuNav()->view());
    EXPECT_EQ(facade().accountMenuView()->acView()->bindingLabel()->text(), "绑定手机");
}

// The game hears of the logout while the map still names the account; its next showing (as the
// game queues it) opens the sign-in screen.
TEST_F(ZeUserSDKTest, LogoutFromTheMenuReachesTheGameThenTheNextShowingSignsIn) {
    // The guid the game receives comes from the logout reply's data.
    answerRoute("logout", ScriptedReply{.body = R"({"code":1,"data":{"guid":"guid-1"}})"});
    UserInfo::setUserInfoMap(kAccount);
    facade().showLoginView();
    ASSERT_TRUE(menuShown());
    player.tap(*facade().accountMenuView()->acView()->unsubscribeBtn());
    ASSERT_TRUE(runUntil([&] { return !game->calls.empty(); }));
    EXPECT_EQ(game->calls, Calls{"userLoginOut guid-1"});
    EXPECT_EQ(game->accountWhenLoggedOut, "alice");
    EXPECT_TRUE(closed());
    // After the logout the map no longer holds a user_name, so the next showing is sign-in.
    EXPECT_FALSE(UserInfo::getUserInfoText("user_name"));
    facade().showLoginView();
    EXPECT_TRUE(signInShown());
}

// A trial account's map has no "user_name": the next showing is the sign-in screen again.
TEST_F(ZeUserSDKTest, TrialAccountReachesTheGameAndLeavesTheSignInScreenNext) {
    facade().showLoginView();
    // A trial map carries guid and token_key but no user_name, so the next showing returns to
    // sign-in.
    UserInfo::setUserInfoMap({{"guid", "t-1"}, {"token_key", "tk-1"}});
    ns::NotificationCenter::defaultCenter().post("NOTF_QUICK", *UserInfo::getUserInfoMap());
    EXPECT_EQ(game->calls, Calls{"quickGame t-1 tk-1"});
    facade().showLoginView();
    EXPECT_TRUE(signInShown());
}

}  // namespace
