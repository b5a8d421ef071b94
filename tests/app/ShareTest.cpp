/*
 * Drives the page's share command through the headless photo album, image picker and WeChat kit,
 * and checks each way a share can end. Each test launches the app, navigates to the share URL and
 * turns the main run loop so the page snapshot reaches the album. Finishing or failing the album's
 * pending save, then picking, cancelling or pressing an alert button, decides what follows. The
 * album, weChat, player and the process-wide Application come from the ShellTest fixture.
 * Assertions read the saved images, the presented controller or popover, the sent messages and the
 * status bar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/ViewController.h"
#include "tests/app/ShellTest.h"

namespace {

// Both images start with the same eight-byte PNG signature and differ only in the trailing text,
// so a check on the sent bytes tells whether the crop or the original went out.
const std::string kCroppedPng = std::string("\x89PNG\r\n\x1a\n", 8) + "cropped";
const std::string kOriginalPng = std::string("\x89PNG\r\n\x1a\n", 8) + "original";

class Share : public ShellTest {
protected:
    // The page asks to share; its snapshot arrives on the run loop's next turn.
    void share() {
        // The share URL is handled as a command, so navigate must report that the web view may not
        // load it.
        EXPECT_FALSE(navigate("dizuvodova://share.wx"));
        ns::RunLoop::main().runOnce(0);
    }

    // The screenshot is saved; the picker comes up.
    void shareAndSave() {
        launch();
        share();
        // Exactly one save must be waiting. finishNext completes it as a success, and the picker
        // only appears on the following run loop turn.
        ASSERT_EQ(album->pendingCount(), 1u);
        album->finishNext();
        ns::RunLoop::main().runOnce(0);
    }

    std::shared_ptr<media::ImagePickerController> presentedPicker() const {
        // Null when nothing is presented modally or when the presented controller is not an image
        // picker. On tablets the picker sits in a popover instead, so this stays null there.
        return std::dynamic_pointer_cast<media::ImagePickerController>(game()->presentedViewController());
    }
};

TEST_F(Share, ScreenshotGoesToTheAlbumThenThePickedCropToTheTimeline) {
    shareAndSave();
    ASSERT_EQ(album->savedImages().size(), 1u);
    EXPECT_TRUE(album->savedImages()[0].starts_with("\x89PNG"));
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType(), media::ImagePickerSourceType::PhotoLibrary);
    EXPECT_TRUE(picker->allowsEditing());
    EXPECT_EQ(picker->delegate(), game());

    // The first value is the original image and the second is the optional edited crop. Only the
    // crop is sent.
    picker->pick({kOriginalPng, kCroppedPng});
    EXPECT_FALSE(game()->presentedViewController());
    ASSERT_EQ(weChat->sentMessages().size(), 1u);
    EXPECT_EQ(weChat->sentMessages()[0].pngBytes, kCroppedPng);
    EXPECT_EQ(weChat->sentMessages()[0].scene, kits::WeChatScene::Timeline);
    // Right after the picker is dismissed the status bar is still shown. It is hidden again only
    // once the player's clock has passed the transition duration.
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    player.advance(ui::ViewController::kTransitionDuration);
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
}

TEST_F(Share, CancelOrAPickWithoutCropSendsNothing) {
    // Both ways run in one test. The restartProcess call at the end of each pass gives the next
    // pass a new delegate, UI model and WeChat kit, so its sentMessages start empty.
    for (bool cancel : {true, false}) {
        shareAndSave();
        auto picker = presentedPicker();
        ASSERT_TRUE(picker);
        if (cancel) {
            picker->cancel();
        } else {
            // A pick without an edited image is treated like a cancel: the picker is dismissed and
            // nothing is sent.
            picker->pick({kOriginalPng, std::nullopt});
        }
        EXPECT_FALSE(game()->presentedViewController());
        player.advance(ui::ViewController::kTransitionDuration);
        EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
        EXPECT_TRUE(weChat->sentMessages().empty());
        restartProcess();
    }
}

TEST_F(Share, TabletShowsThePickerInAPopoverBesideTheShareButton) {
    ui::Device::current().setUserInterfaceIdiom(ui::UserInterfaceIdiom::Pad);
    shareAndSave();
    auto popover = game()->photoPickerPopover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isPopoverVisible());
    // The popover is anchored to the share button's frame with a left arrow, and it is not a modal
    // presentation of the game controller.
    EXPECT_EQ(popover->anchor(), ui::Rect(60, 450, 130, 75));
    EXPECT_EQ(popover->arrowDirections(), media::kPopoverArrowDirectionLeft);
    EXPECT_FALSE(game()->presentedViewController());

    auto picker = std::dynamic_pointer_cast<media::ImagePickerController>(popover->contentViewController());
    ASSERT_TRUE(picker);
    picker->pick({kOriginalPng, kCroppedPng});
    EXPECT_FALSE(popover->isPopoverVisible());
    // A pick both hides the popover and clears the controller's reference to it.
    EXPECT_FALSE(game()->photoPickerPopover());
    EXPECT_EQ(weChat->sentMessages().size(), 1u);
}

TEST_F(Share, FailedSaveShowsTheAlbumsErrorAndEnds) {
    launch();
    share();
    // The pending save fails with this title and message. The app shows them unchanged in an alert
    // with a single dismiss button, and no picker follows.
    album->failNext({"无法保存图片", "存储空间不足。"});
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(shownAlerts(), (std::vector<ShownAlert>{{"无法保存图片", "存储空间不足。", {"知道了"}}}));
    EXPECT_FALSE(game()->presentedViewController());
}

TEST_F(Share, PageThatCannotBeDrawnSavesNothing) {
    launch();
    // With no snapshot available, the share never reaches the album and only a log line records
    // the failure.
    page().setSnapshotsAvailable(false);
    ns::LogCapture log;
    share();
    EXPECT_EQ(album->pendingCount(), 0u);
    EXPECT_TRUE(log.contains("could not be drawn"));
}

TEST_F(Share, WithoutWeChatTheAlertOffersItsInstallPage) {
    const struct {
        bool installed;
        bool apiSupported;
    } cases[] = {{false, true}, {true, false}};
    // Either a missing app or an unsupported API stops the share before any screenshot is saved.
    for (const auto& c : cases) {
        // Each pass starts from a restarted process, whose new WeChat kit gets its flags set
        // before launch.
        restartProcess();
        std::vector<std::string> opened;
        // Records every https URL the app opens, and returning true reports each one as handled.
        ui::Application::shared().registerUrlHandler("https", [&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        weChat->setWeChatInstalled(c.installed);
        weChat->setWeChatApiSupported(c.apiSupported);
        launch();
        navigate("dizuvodova://share.wx");
        EXPECT_EQ(album->pendingCount(), 0u);
        EXPECT_EQ(shownAlerts(), (std::vector<ShownAlert>{
                                     {"分享失败", "您需要先安装微信才能分享到朋友圈。", {"App Store"}}}));
        EXPECT_TRUE(player.pressAlertButton("App Store"));
        EXPECT_EQ(opened, std::vector<std::string>{"https://weixin.qq.com/"});
    }
}

}  // namespace
