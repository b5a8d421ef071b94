#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/AudioPlayer.h"
#include "app/DownloadMyself.h"
#include "app/DownloadWX.h"
#include "app/PageCommand.h"
#include "app/UpdataDelegate.h"
#include "libs/ZEuser/ZeUserSDKDelegate.h"
#include "platform/kits/WeChatResponseDelegate.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/PhotoAlbum.h"
#include "platform/media/PopoverController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/web/ContainerViewController.h"
#include "settings/AppSettings.h"

// The container's controller that shows the game page. It answers the page's command URLs
// ("dizuvodova://<command>/<argument 1>/...") with native services and script calls into the
// page, starts the version check when its view loads, passes signed-in accounts to the page
// and shares screenshots to WeChat's timeline. Every script into the page is built by
// web::JavaScript::call. Main thread only; lives in a std::shared_ptr.
class MainViewController : public web::ContainerViewController,
                           public kits::WeChatResponseDelegate,
                           public media::ImagePickerControllerDelegate,
                           public UpdataDelegate,
                           public ZeUserSDKDelegate {
public:
    explicit MainViewController(AppSettings settings);

    void viewDidLoad() override;
    void viewWillAppear(ui::Animated animated) override;
    void viewDidUnload() override;

    // Page commands are handled and never load; everything else is the container's.
    bool webViewShouldStartLoadWithRequest(web::WebView& webView, const std::string& url,
                                           web::NavigationType type) override;
    void webViewDidFinishLoad(web::WebView& webView) override;

    void userLogin(const std::string& guid, const std::string& serviceTokenKey) override;
    void quickGame(const std::string& guid, const std::string& serviceTokenKey) override;
    void userLoginOut(const std::string& guid) override;

    void updataCheckResult(bool same, const std::optional<std::string>& serVer) override;
    void updataHappenError(const std::optional<net::Error>& error) override;

    void imageDidFinishSaving(const std::optional<media::PhotoAlbumError>& error);
    void imagePickerControllerDidFinishPickingMediaWithInfo(media::ImagePickerController& picker,
                                                            const media::PickedMedia& info) override;
    void imagePickerControllerDidCancel(media::ImagePickerController& picker) override;
    void onResp(const kits::WeChatResponse& response) override;

    const std::shared_ptr<AudioPlayer>& player() const { return player_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activity() const { return activity_; }
    const std::shared_ptr<media::PopoverController>& photoPickerPopover() const {
        return m_photoPickerHD;
    }

private:
    void dispatch(const PageCommand& command);
    std::optional<std::string> requireArgument(const PageCommand& command, std::size_t index);
    void evaluate(const std::string& script);

    void everLaunched(const PageCommand& command);
    void setLanguage(const PageCommand& command);
    void update(const PageCommand& command);
    void login(const PageCommand& command);
    void logout(const PageCommand& command);
    void prepareIap(const PageCommand& command);
    void purchase(const PageCommand& command);
    void shareToTimeline(const PageCommand& command);
    void audio(const PageCommand& command);
    void showActivity(const PageCommand& command);

    void passAccountToPage(const std::string& guid, const std::string& serviceTokenKey);
    void showImagePicker();
    std::shared_ptr<MainViewController> self();

    AppSettings settings_;
    std::shared_ptr<DownloadMyself> m_dlSelf;
    std::shared_ptr<DownloadWX> m_dlWX;
    std::shared_ptr<media::PopoverController> m_photoPickerHD;
    std::shared_ptr<AudioPlayer> player_;
    std::shared_ptr<ui::ActivityIndicatorView> activity_;
    // The token hand-over: the first "login" of the process passes nothing, later ones the
    // installation GUID, read once.
    int loginCount_ = 0;
    std::optional<std::string> heldToken_;
};
