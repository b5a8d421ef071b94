// The screenshot share end to end: the application as the player runs it (its bundle, its
// window, the desktop backend), the page's "share.wx" clicked through the X server. With the
// sandbox's WeChat the screenshot lands in the album folder, the picker opens in the window, the
// player drags the picture under the square and takes it, and the stand-in receives that square
// for the timeline. Without it the "分享失败" alert offers WeChat's install page. The window and
// the stand-in's are written to build/test/share-screenshots/.
#include <httplib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/desktop/DisplayMapping.h"
#include "platform/desktop/FolderPhotoAlbum.h"
#include "platform/desktop/MainContext.h"
#include "platform/foundation/File.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/ImagePickerView.h"
#include "platform/media/Services.h"
#include "platform/render/AlertPainter.h"
#include "platform/render/FontBook.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"
#include "settings/AppSettings.h"
#include "tests/desktop/DecodedPng.h"
#include "tests/desktop/PageScript.h"
#include "tests/desktop/SessionBus.h"
#include "tests/desktop/XTestInput.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tests/support/libraries/LibraryObjects.h"
#include "tools/sandbox/UpdateServer.h"

namespace {

using testing_support::XTestInput;

constexpr double kBoundSeconds = 30;
constexpr int kScale = 2;  // a phone's pixels per point, the application's default

// Spins the main context until the condition holds, returning false after kBoundSeconds so each
// ASSERT can name the step that stalled.
bool waitFor(const std::function<bool()>& condition) {
    return desktop::MainContext::runUntil(condition, kBoundSeconds);
}

const std::filesystem::path kScreenshots = std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "share-screenshots";

// Each test owns a temporary home, a local HTTP server that answers update checks, and the desktop
// application.
class ShareEndToEndTest : public ::testing::Test {
protected:
    // Clears library singletons an earlier test in the process may have left, before this test
    // launches.
    ShareEndToEndTest() { testing_support::resetLibraryObjects(); }
    ~ShareEndToEndTest() override {
        // The application goes first, then the library and UI singletons it filled, then the
        // server; stop makes the blocking listen return so the serving thread can be joined.
        application.reset();
        testing_support::resetLibraryObjects();
        testing_support::resetUiModel();
        http.stop();
        if (serving.joinable()) serving.join();
    }

    // Binds the server, starts the application and returns only once the page has loaded and the
    // sign-in panel has been closed, so clicks reach the page.
    void launch(bool withWeChat) {
        AppSettings settings = buildSettings();
        const int port = http.bind_to_any_port("127.0.0.1");
        settings.updateServerAddress = "http://127.0.0.1:" + std::to_string(port) + "/interface/appid2plist.php";
        update = std::make_unique<UpdateServer>("https://example.invalid/install.plist", "1.0.1");
        update->mount(http);
        // listen_after_bind blocks this thread until the destructor calls stop.
        serving = std::thread([this] { http.listen_after_bind(); });

        desktop::Options options;
        options.home = home.path();
        options.bundle = std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources";
        if (withWeChat) options.wechatClient = std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "tools/sandbox/wechat-client";
        // With the client the instance is single in the session, so the client's answer sent back
        // to the application reaches this process; the test without the client creates no
        // SessionBus and runs NonUnique.
        application = std::make_unique<desktop::DesktopApplication>(
            options, [settings] { return std::make_shared<AppDelegate>(settings); },
            withWeChat ? desktop::DesktopApplication::Instance::SingleInSession
                       : desktop::DesktopApplication::Instance::NonUnique);
        ASSERT_TRUE(application->start());
        // The page counts as ready only when the share button exists, the viewport has width and
        // readyState is complete; sync flushes the stage on every poll so the page's state is
        // current.
        ASSERT_TRUE(waitFor([&] {
            application->stage()->sync();
            return evaluate("document.querySelector('button[data-url=\"dizuvodova://share.wx\"]') && innerWidth > 0 "
                            "&& document.readyState") == "complete";
        })) << "the game page did not load";
        // The sign-in panel shows after the page loads and would cover it, so the test waits for
        // it and closes it before any click.
        const auto accounts = ZeUserSDK::instance();
        ASSERT_TRUE(waitFor([&] { return !accounts->shardView()->isHidden(); })) << "no sign-in panel";
        accounts->closeTest();
        application->stage()->sync();
    }

    // The identifier the phone registers with WeChat, the scheme of its answers.
    static std::string settingsAppId() { return buildSettings().phone.wechatAppId; }

    // Null while the application's delegate is not an AppDelegate, so callers check it first.
    static std::shared_ptr<MainViewController> game() {
        auto delegate = std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
        return delegate ? delegate->viewController() : nullptr;
    }

    // Gives an empty string while there is no game or web view, so waits can poll it before the
    // launch finishes.
    std::string evaluate(const std::string& script) const {
        auto page = game() ? game()->webView() : nullptr;
        return page ? testing_support::evaluateInPage(*page, script) : "";
    }

    // The player's click on the page's share button.
    void share() {
        // Scrolls the button into view and returns its centre in CSS pixels as "x,y", for instance
        // "120,45".
        const std::string centre = evaluate(
            "(function(){var b=document.querySelector('button[data-url=\"dizuvodova://share.wx\"]');"
            "b.scrollIntoView();var r=b.getBoundingClientRect();return Math.round(r.left+r.width/2)+','+"
            "Math.round(r.top+r.height/2);})()");
        const auto comma = centre.find(',');
        ASSERT_NE(comma, std::string::npos) << centre;
        // Page pixels are points, so kScale turns them into window pixels: "120,45" clicks at
        // 240,90.
        XTestInput::click(std::stoi(centre.substr(0, comma)) * kScale, std::stoi(centre.substr(comma + 1)) * kScale);
    }

    // Where a point of the root's space shows in the window, in pixels.
    static ui::Point inWindow(ui::Point onScreen) {
        // Turns root-space points into display points for the current status bar orientation, as
        // the player holds the device.
        const desktop::DisplayMapping mapping(ui::Screen::main().bounds().size,
                                              ui::Application::shared().statusBarOrientation());
        const auto point = mapping.toDisplay(onScreen);
        return {point.x * kScale, point.y * kScale};
    }

    // Syncs first so the view's frame matches what is drawn, then clicks the centre of its bounds.
    void tap(const ui::View& view) {
        application->stage()->sync();
        const auto point = inWindow(view.convertPointToView(view.bounds().center(), nullptr));
        XTestInput::click(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    // The write is asynchronous; has_value tells no answer yet from a failed write.
    void screenshot(const std::string& name) {
        application->stage()->sync();
        std::filesystem::create_directories(kScreenshots);
        std::optional<bool> written;
        application->stage()->writeScreenshot(kScreenshots / (name + ".png"), [&](bool done) { written = done; });
        ASSERT_TRUE(waitFor([&] { return written.has_value(); }));
        EXPECT_TRUE(*written) << name;
    }

    // The application's home; the album folder is expected under it.
    testing_support::TemporaryFolder home;
    httplib::Server http;
    // Answers the application's update check at the address written into the settings.
    std::unique_ptr<UpdateServer> update;
    // Runs the server's listen loop and is joined in the destructor.
    std::thread serving;
    std::unique_ptr<desktop::DesktopApplication> application;
};

TEST_F(ShareEndToEndTest, TheCroppedScreenshotReachesWeChatsTimeline) {
    // Declared before launch so the single instance and the client process find each other on this
    // private bus.
    testing_support::SessionBus bus;
    const auto received = kScreenshots / "wechat-client";
    std::filesystem::remove_all(received);
    // The client process started later inherits these variables: the choice it makes, the folder
    // it records into, its sanitizer settings and silence.
    setenv("DIZUVODOVA_SANDBOX_WECHAT_CHOICE", "send", 1);
    setenv("DIZUVODOVA_SANDBOX_WECHAT_RECORD", received.c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the returning program is built with the sanitizers too
    setenv("UBSAN_OPTIONS", "suppressions=" DIZUVODOVA_SOURCE_DIR "/tests/desktop/ubsan-suppressions.txt", 1);
    setenv("DIZUVODOVA_SILENT", "1", 1);
    launch(true);
    share();

    // The album must be the folder kind so the saved screenshot can be read back as a file.
    const auto album = std::dynamic_pointer_cast<desktop::FolderPhotoAlbum>(media::Services::current().photoAlbum);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->folder(), home.path() / "Pictures");  // this desktop names no pictures folder
    std::shared_ptr<media::ImagePickerController> picker;
    ASSERT_TRUE(waitFor([&] {
        picker = std::dynamic_pointer_cast<media::ImagePickerController>(game()->presentedViewController());
        return picker != nullptr;
    })) << "the picker did not open";
    // Exactly one picture, the screenshot the share saved, which also fills the picker's single
    // button.
    ASSERT_EQ(album->pictures().size(), 1u);
    const testing_support::DecodedPng saved(album->pictures()[0]);
    // The page is landscape, so a real screenshot is wider than high; the square crop below relies
    // on that.
    ASSERT_GT(saved.width(), saved.height()) << "the album holds no screenshot of the landscape page";
    auto& view = dynamic_cast<media::ImagePickerView&>(*picker->view());
    ASSERT_EQ(view.pictureButtons().size(), 1u);
    screenshot("picker-album");

    tap(*view.pictureButtons()[0]);
    ASSERT_TRUE(waitFor([&] { return view.isEditing(); })) << "the picture did not open for editing";
    application->stage()->sync();
    const auto& crop = *view.cropArea();
    // The offset before the drag, compared once the drag has been handled.
    const auto before = crop.contentOffset();
    const auto from = inWindow(crop.convertPointToView(crop.bounds().center(), nullptr));
    // The player drags the picture to the left under the square.
    XTestInput::press(static_cast<int>(from.x), static_cast<int>(from.y));
    // Eight moves of 10 pixels and a release 80 pixels to the left, so the scroll view sees a drag
    // rather than a tap.
    for (int step = 1; step <= 8; ++step) XTestInput::moveTo(static_cast<int>(from.x) - 10 * step, static_cast<int>(from.y));
    XTestInput::release(static_cast<int>(from.x) - 80, static_cast<int>(from.y));
    // Dragging the picture left scrolls the content, which raises contentOffset.x.
    ASSERT_TRUE(waitFor([&] { return crop.contentOffset().x > before.x; })) << "the drag did not move the picture";
    screenshot("picker-square");
    tap(*view.chooseButton());

    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(received / "wechat-client.png"); }))
        << "the stand-in did not answer";
    // The square: the screenshot's height, from where the player left the picture under it.
    const testing_support::DecodedPng sent(received / "received.png");
    // The square's side is the screenshot's height: a 1334 by 750 screenshot gives a 750 by 750
    // square.
    ASSERT_EQ(sent.width(), saved.height());
    ASSERT_EQ(sent.height(), saved.height());
    // Converts the crop's offset from points to screenshot pixels, the crop's width showing the
    // full height: offset 50 with height 750 and width 300 gives 125.
    const int left = static_cast<int>(std::lround(crop.contentOffset().x * saved.height() / crop.frame().width()));
    // A centred square would start at (width - height) / 2; the leftward drag must leave it
    // further right.
    EXPECT_GT(left, (saved.width() - saved.height()) / 2);  // right of the centred square
    // Samples the diagonal every 37 pixels; each must equal the screenshot's pixel shifted right
    // by left.
    for (int at = 0; at < sent.height(); at += 37) {
        ASSERT_EQ(sent.pixel(at, at), saved.pixel(left + at, at)) << at;
    }
    EXPECT_EQ(ns::File::read(received / "scene.txt"), "1\n");  // the timeline
    EXPECT_FALSE(game()->presentedViewController()) << "the picker went";
    // WeChat's answer comes back through `dizuvodova URL` to this instance, which passes it on.
    const auto answer = settingsAppId() + "://sendresp/?errcode=0";
    ASSERT_TRUE(waitFor([&] {
        return evaluate("JSON.stringify(window.received.filter(function(c){return c.name==='handleOpenURL';})"
                        ".map(function(c){return c.args[0];}))")
                   .find(answer) != std::string::npos;
    })) << "WeChat's answer did not reach the page";
}

TEST_F(ShareEndToEndTest, WithoutWeChatTheAlertsButtonOpensTheInstallPage) {
    launch(false);
    std::vector<std::string> opened;
    // Replaces the https handler so the opened address is recorded instead of starting a browser.
    ui::Application::shared().registerUrlHandler("https", [&](const std::string& url) {
        opened.push_back(url);  // the desktop's browser, played by the test
        return true;
    });
    share();
    std::shared_ptr<ui::AlertView> alert;
    ASSERT_TRUE(waitFor([&] {
        alert = ui::Application::shared().topAlert();
        return alert && alert->isVisible();
    })) << "no alert";
    EXPECT_EQ(alert->title(), "分享失败");
    EXPECT_EQ(alert->message(), "您需要先安装微信才能分享到朋友圈。");
    screenshot("no-wechat-alert");

    auto& root = *ui::Application::shared().keyWindow()->rootViewController()->view();
    render::FontBook fonts;
    // Lays the alert out as the painter draws it at the root's size, to find where its one button
    // is.
    const auto layout = render::AlertPainter(fonts).layout(*alert, root.bounds().size);
    ASSERT_EQ(layout.buttons.size(), 1u);
    const auto& button = layout.buttons[0].frame;
    // Button frames are relative to the root's bounds, so its origin is added before mapping to
    // window pixels.
    const ui::Point centre{root.bounds().x() + button.x() + button.width() / 2,
                           root.bounds().y() + button.y() + button.height() / 2};
    const auto point = inWindow(root.convertPointToView(centre, nullptr));
    XTestInput::click(static_cast<int>(point.x), static_cast<int>(point.y));
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); })) << "the button opened nothing";
    EXPECT_EQ(opened, (std::vector<std::string>{"https://weixin.qq.com/"}));
}

}  // namespace
