/*
 * Hosts the game's web page and turns its command URLs into native actions. Each intercepted URL
 * is parsed into a PageCommand and dispatched through a fixed name table to a handler, which
 * usually answers by evaluating a script call on the page. viewDidLoad adds the spinner and the
 * hidden payment overlay, then starts the version check. Its answer sets this controller as the
 * account library's delegate and shows either the sign-in view or an update alert. The timeline
 * share is a chain of callbacks: snapshot, album save, photo picker, then the WeChat send.
 */
#include "app/MainViewController.h"

#include <cmath>
#include <string_view>

#include "app/InstallationGuid.h"
#include "app/PaymentOrder.h"
#include "app/VersionText.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StringValue.h"
#include "platform/foundation/TimingMarks.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/kits/Services.h"
#include "platform/media/Services.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/web/JavaScript.h"

namespace {

constexpr double kFirstFoundationVersionOfSystem7 = 993;
// On Pad, the photo picker's popover points from this rectangle in the web view.
const ui::Rect kPickerPopoverAnchor{60, 450, 130, 75};

std::string bundleVersion() {
    // A missing bundle version reads as "", which is what update compares against.
    return ns::Value::stringForKey(ns::Bundle::main().infoDictionary(), "CFBundleVersion")
        .value_or("");
}

// The idiom's integer value selects the per-device settings and goes into the payment order.
int deviceClass() { return static_cast<int>(ui::Device::current().userInterfaceIdiom()); }

void showAlert(std::optional<std::string> title, std::optional<std::string> message,
               std::weak_ptr<ui::AlertViewDelegate> delegate, std::string cancelButton,
               std::vector<std::string> otherButtons = {}) {
    // The alert is shown straight away; it holds its delegate only weakly, so the caller's member
    // keeps the delegate alive.
    std::make_shared<ui::AlertView>(std::move(title), std::move(message), std::move(delegate),
                                    std::move(cancelButton), std::move(otherButtons))
        ->show();
}

}  // namespace

MainViewController::MainViewController(AppSettings settings) : settings_(std::move(settings)) {}

std::shared_ptr<MainViewController> MainViewController::self() {
    // The controller must be owned by a shared_ptr, as AppDelegate's make_shared ensures;
    // otherwise shared_from_this throws bad_weak_ptr.
    return std::static_pointer_cast<MainViewController>(shared_from_this());
}

void MainViewController::viewDidLoad() {
    ContainerViewController::viewDidLoad();

    const auto& screen = ui::Screen::main().bounds();
    activity_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    // x comes from the height and y from the width, which centres the spinner in the swapped
    // orientation; for a 768 by 1024 screen it sits at 482, 344.
    activity_->setFrame({screen.height() / 2 - 30, screen.width() / 2 - 40, 60, 60});
    activity_->setBackgroundColor(ui::Color::white(0.0, 0.7));
    activity_->setCornerRadius(5);
    view()->addSubview(activity_);

    const auto& applicationFrame = ui::Screen::main().applicationFrame();
    auto payment = ZE_PaySDK::instance();
    // Width and height are swapped the same way, so the overlay fills the application frame on its
    // side.
    payment->setFrame({0, 0, applicationFrame.height(), applicationFrame.width()});
    payment->setHidden(true);
    payment->setSettings(settings_);
    payment->setViewController(self(), std::string(PageCommand::kScheme));
    view()->addSubview(payment);
    ns::TimingMarks::mark("payment centre added");

    // Created only once, here or in update, and then reused as the alerts' delegate.
    if (!m_dlSelf) m_dlSelf = std::make_shared<DownloadMyself>(settings_.updateServerAddress);
    // The check reports back to this controller, which stops the spinner when the answer comes.
    m_dlSelf->setUpdataDelegate(self());
    m_dlSelf->checkVersionOfAppId(ns::Bundle::main().bundleIdentifier().value_or(""),
                                  bundleVersion());
    activity_->startAnimating();
    ns::TimingMarks::mark("version check started");
}

void MainViewController::viewWillAppear(ui::Animated animated) {
    ContainerViewController::viewWillAppear(animated);
    const auto& device = ui::Device::current();
    // The floor of the version must be strictly greater than 993, and the status bar changes only
    // on Pad.
    if (std::floor(device.foundationVersionNumber()) > kFirstFoundationVersionOfSystem7 &&
        device.userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) {
        ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
    }
}

void MainViewController::viewDidUnload() {
    // The version checker, the payment overlay and the spinner are let go before the base class
    // unloads.
    m_dlSelf.reset();
    ZE_PaySDK::instance()->removeFromSuperview();
    if (activity_) activity_->removeFromSuperview();
    activity_.reset();
    ContainerViewController::viewDidUnload();
}

bool MainViewController::webViewShouldStartLoadWithRequest(web::WebView& webView,
                                                           const std::string& url,
                                                           web::NavigationType type) {
    // Ordinary URLs go to the base class; command URLs never load, even when they cannot be
    // parsed.
    if (!PageCommand::isCommandUrl(url)) {
        return ContainerViewController::webViewShouldStartLoadWithRequest(webView, url, type);
    }
    if (auto command = PageCommand::parse(url)) {
        ns::TimingMarks::mark("first command");
        dispatch(*command);
    } else {
        ns::log("page command: refused a command URL that cannot be read");
    }
    return false;
}

void MainViewController::webViewDidFinishLoad(web::WebView& webView) {
    webView.setBackgroundColor(ui::Color::black());
    ContainerViewController::webViewDidFinishLoad(webView);
}

void MainViewController::dispatch(const PageCommand& command) {
    using Handler = void (MainViewController::*)(const PageCommand&);
    static constexpr std::pair<std::string_view, Handler> kCommands[] = {
        {"everLaunched", &MainViewController::everLaunched},
        {"set.lang", &MainViewController::setLanguage},
        {"update", &MainViewController::update},
        {"login", &MainViewController::login},
        {"logout", &MainViewController::logout},
        {"iap.prepare", &MainViewController::prepareIap},
        {"iap.action", &MainViewController::purchase},
        {"share.wx", &MainViewController::shareToTimeline},
        {"AudioPalyer", &MainViewController::audio},
        {"activity", &MainViewController::showActivity},
    };
    for (const auto& [name, handler] : kCommands) {
        // Names match exactly and are case-sensitive; the first match runs.
        if (command.name() == name) {
            (this->*handler)(command);
            return;
        }
    }
    ns::log("page command: unknown command " + command.name());
}

std::optional<std::string> MainViewController::requireArgument(const PageCommand& command,
                                                               std::size_t index) {
    // A missing argument is logged with its command and index, and the caller gets nullopt and
    // returns.
    auto value = command.argument(index);
    if (!value) {
        ns::log("page command " + command.name() + ": argument " + std::to_string(index) +
                " is missing");
    }
    return value;
}

void MainViewController::evaluate(const std::string& script) {
    // With no web view, the script is dropped without a log.
    if (auto page = webView()) page->stringByEvaluatingJavaScriptFromString(script);
}

void MainViewController::everLaunched(const PageCommand&) {
    // True only when AppDelegate's launch counter reads exactly 1.
    const bool first = ns::UserDefaults::standard().integerForKey("NthLaunch") == 1;
    evaluate(web::JavaScript::call("firstLaunch", first ? 1 : 0));
}

void MainViewController::setLanguage(const PageCommand&) {
    // Always answers 1, whatever the command carries.
    evaluate(web::JavaScript::call("setLanguage", 1));
}

void MainViewController::update(const PageCommand& command) {
    const auto version = requireArgument(command, 1);
    if (!version) return;
    // The alert appears only when the version differs from the bundle's and is not optional; its
    // only button is the cancel button, which installs the update.
    if (*version == bundleVersion() || VersionText::isOptionalUpdate(*version)) return;
    if (!m_dlSelf) m_dlSelf = std::make_shared<DownloadMyself>(settings_.updateServerAddress);
    showAlert("重要更新", "更新之后才能开始游戏。", m_dlSelf, "App Store");
}

void MainViewController::login(const PageCommand&) {
    // The first login command only raises the count; from the second on, the page gets the
    // installation GUID as its token.
    if (loginCount_++ == 0) return;
    // The GUID is read once and then held for later calls.
    if (!heldToken_) heldToken_ = InstallationGuid::read();
    evaluate(web::JavaScript::call("SetToken", *heldToken_));
}

void MainViewController::logout(const PageCommand&) { ZeUserSDK::instance()->showLoginView(); }

// Always reports success, without any preparation.
void MainViewController::prepareIap(const PageCommand&) {
    evaluate(web::JavaScript::call("PrepareSuccess"));
}

void MainViewController::purchase(const PageCommand& command) {
    const auto order = PaymentOrder::fromCommand(command, settings_, deviceClass(),
                                                 ns::RunLoop::main().clock().secondsSince1970());
    // PaymentOrder gives nothing when a needed field is missing, and no order reaches the payment
    // overlay.
    if (!order) {
        ns::log("page command iap.action: needs the coin amount, fee, prefix and user id");
        return;
    }
    ZE_PaySDK::instance()->setValue(*order);
}

void MainViewController::shareToTimeline(const PageCommand&) {
    const auto& weChat = *kits::Services::current().weChat;
    // Either condition shows the alert, whose delegate opens WeChat's install page.
    if (!weChat.isWeChatInstalled() || !weChat.isWeChatApiSupported()) {
        if (!m_dlWX) m_dlWX = std::make_shared<DownloadWX>();
        showAlert("分享失败", "您需要先安装微信才能分享到朋友圈。", m_dlWX, "App Store");
        return;
    }
    auto page = webView();
    if (!page) return;
    // Both callbacks hold the controller weakly, so a destroyed controller gets no result.
    page->snapshotPng([weakSelf = std::weak_ptr<MainViewController>(self())](std::optional<std::string> screenshot) {
        if (!screenshot) {
            ns::log("share.wx: the page could not be drawn");
            return;
        }
        media::Services::current().photoAlbum->saveImage(std::move(*screenshot), [weakSelf](const auto& error) {
            if (auto self = weakSelf.lock()) self->imageDidFinishSaving(error);
        });
    });
}

void MainViewController::audio(const PageCommand& command) {
    const auto subCommand = requireArgument(command, 1);
    if (!subCommand) return;
    // The player is created on the first audio command and then kept, so its state lasts across
    // commands.
    if (!player_) player_ = std::make_shared<AudioPlayer>();
    if (*subCommand != "getSoundStatus") {
        player_->dealWithCommand(command.components());
        return;
    }
    // Code 2 only asks; if nothing is stored, both come back false and the defaults are written as
    // all on.
    const bool backSound = player_->soundSettingKind("backSound", 2);
    const bool matchSound = player_->soundSettingKind("matchSound", 2);
    const auto script =
        web::JavaScript::call("newEnterGame", backSound ? 1 : 0, matchSound ? 1 : 0);
    ns::log(script);
    evaluate(script);
}

void MainViewController::showActivity(const PageCommand& command) {
    const auto value = requireArgument(command, 1);
    if (!value || !activity_) return;
    // Any nonzero value starts the spinner, and 0 stops it.
    if (ns::StringValue::intValue(*value) != 0) {
        activity_->startAnimating();
    } else {
        activity_->stopAnimating();
    }
}

void MainViewController::userLogin(const std::string& guid, const std::string& serviceTokenKey) {
    passAccountToPage(guid, serviceTokenKey);
}

void MainViewController::quickGame(const std::string& guid, const std::string& serviceTokenKey) {
    passAccountToPage(guid, serviceTokenKey);
}

void MainViewController::passAccountToPage(const std::string& guid,
                                           const std::string& serviceTokenKey) {
    // The app key comes from the settings for the current device class, the same class that
    // payment orders use.
    const auto& appKey = settings_.forDeviceClass(deviceClass()).channelAppKey;
    evaluate(web::JavaScript::call("zeLoginCall", guid, serviceTokenKey, appKey, 0));
}

void MainViewController::userLoginOut(const std::string&) {
    // After the account library has closed its overlay, which it does once this returns.
    ns::RunLoop::main().dispatchAsync(weak_from_this(), [] { ZeUserSDK::instance()->showLoginView(); });
}

void MainViewController::updataCheckResult(bool same, const std::optional<std::string>& serVer) {
    ns::TimingMarks::mark("version check answered");
    if (activity_) activity_->stopAnimating();
    // The delegate is set on both paths, before the sign-in view or the update alert appears.
    ZeUserSDK::instance()->setZeUserSDKDelegate(self());
    if (same) {
        ZeUserSDK::instance()->showLoginView();
        ns::TimingMarks::mark("sign-in view shown");
        return;
    }
    const auto version = serVer.value_or("");
    std::vector<std::string> others;
    // Only an optional update offers "先游戏"; otherwise "先更新" is the only way to close the alert.
    if (VersionText::isOptionalUpdate(version)) others.push_back("先游戏");
    showAlert("服务器版本：", version, m_dlSelf, "先更新", std::move(others));
}

void MainViewController::updataHappenError(const std::optional<net::Error>&) {
    // A failed check is treated as a matching version and goes straight to sign-in.
    updataCheckResult(true, std::nullopt);
}

void MainViewController::imageDidFinishSaving(const std::optional<media::PhotoAlbumError>& error) {
    if (error) {
        // The error alert has no delegate, so its button only closes it.
        showAlert(error->description, error->failureReason, {},
                  ns::Bundle::main().localizedString("知道了"));
        return;
    }
    // Once the screenshot is saved, the photo library picker opens with editing allowed.
    showImagePicker();
}

void MainViewController::showImagePicker() {
    auto picker = std::make_shared<media::ImagePickerController>();
    picker->setDelegate(self());
    picker->setSourceType(media::ImagePickerSourceType::PhotoLibrary);
    picker->setAllowsEditing(true);
    switch (ui::Device::current().userInterfaceIdiom()) {
        case ui::UserInterfaceIdiom::Pad:
            // On Pad with no web view, no picker is shown.
            if (!webView()) return;
            // The popover is held in a member so it lives until imagePickerControllerDidCancel
            // dismisses and releases it.
            m_photoPickerHD = std::make_shared<media::PopoverController>(picker);
            m_photoPickerHD->presentPopoverFromRect(kPickerPopoverAnchor, *webView(),
                                                   media::kPopoverArrowDirectionLeft,
                                                   ui::Animated::Yes);
            break;
        case ui::UserInterfaceIdiom::Phone:
            presentViewController(picker, ui::Animated::Yes);
            break;
    }
}

void MainViewController::imagePickerControllerDidCancel(media::ImagePickerController&) {
    switch (ui::Device::current().userInterfaceIdiom()) {
        case ui::UserInterfaceIdiom::Pad:
            if (m_photoPickerHD) m_photoPickerHD->dismissPopoverAnimated(ui::Animated::Yes);
            m_photoPickerHD.reset();
            break;
        case ui::UserInterfaceIdiom::Phone:
            // After the dismissal, the status bar is hidden again.
            dismissViewController(ui::Animated::Yes,
                                  [] { ui::Application::shared().setStatusBarHidden(true); });
            break;
    }
}

void MainViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    media::ImagePickerController& picker, const media::PickedMedia& info) {
    // The picker is dismissed the same way as a cancel; an image is sent only when an edited PNG
    // exists.
    imagePickerControllerDidCancel(picker);
    if (!info.editedImagePng) return;
    kits::Services::current().weChat->sendImageMessage(*info.editedImagePng,
                                                       kits::WeChatScene::Timeline);
}

// WeChat's responses are ignored.
void MainViewController::onResp(const kits::WeChatResponse&) {}
