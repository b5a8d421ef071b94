/*
 * Builds the status panel once, with every part hidden, and then moves it between states. Each
 * show operation sets texts and pictures, passes a Visibility to applyVisibility, which hides
 * whatever that Visibility leaves false, and runs a layout pass. Layout is recomputed on every
 * pass from the panel's size and the device class read at build time, using the per-device tables
 * and helpers in the anonymous namespace. Taps and web view outcomes leave only as notifications
 * sent through post. The web view delegate methods vet each navigation, retry one failed load, and
 * otherwise fall back to the failure state.
 */
#include "libs/ZEpay/widgets/StateView.h"

#include <cstdio>
#include <initializer_list>
#include <optional>

#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/PayDevice.h"
#include "libs/ZEpay/widgets/SuccessVIew.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/web/JavaScript.h"
#include "settings/AppSettings.h"

namespace {

constexpr const char* kFailedPicture = "ZE_PayImg.bundle/state/payFailed.png";
constexpr const char* kFailedHeadline = "出错啦!支付失败";
constexpr const char* kBlankPage = "about:blank";
// Title colour of the refresh link; the underline beneath it uses the same colour at half alpha.
const ui::Color kLinkColor = ui::Color::rgb255(52, 130, 199);
const ui::Color kRefreshTextColor = ui::Color::rgb255(48, 48, 48);

// Labels start with a clear background so the panel shows through; the text defaults to empty.
std::shared_ptr<ui::Label> makeLabel(std::string text = {}) {
    auto label = std::make_shared<ui::Label>();
    label->setText(std::move(text));
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

// The picture is set for the normal state only.
std::shared_ptr<ui::Button> makeButton(const char* backgroundPicture) {
    auto button = std::make_shared<ui::Button>();
    button->setBackgroundImage(ui::Image::named(backgroundPicture), ui::ControlState::Normal);
    return button;
}

std::optional<std::string> lowercasedScheme(std::string_view address) {
    const auto url = ns::Url::parse(address);
    if (!url) return std::nullopt;
    return ns::Text::lowercased(url->scheme());
}

// The page's viewport is set to the web view's width; pages of other sites are made for
// phones of another size.
std::string viewportScript(double width) {
    // "%f" writes six decimals, so a width of 320 becomes "320.000000"; 64 bytes leaves ample room
    // for any view width.
    char number[64];
    std::snprintf(number, sizeof number, "%f", width);
    // The content string is passed through JavaScript::quoted, so it reaches the page as a string
    // literal. The script only changes the first element named "viewport".
    return "document.getElementsByName(\"viewport\")[0].content = " +
           web::JavaScript::quoted("width=" + std::string(number) +
                                   ", initial-scale=1.0, minimum-scale=1.0, maximum-scale=1.0,"
                                   " user-scalable=no");
}

// The windowed web view: its origin and how much narrower and lower than the panel it is.
struct WindowInset {
    double x;
    double y;
    double widthLess;
    double heightLess;
};

// Trace of a phone panel 568x320, which is wide: the window is (34, 20, 500, 280). A tablet panel
// 768x1024, which is tall: (135, 135, 498, 754).
constexpr WindowInset kPhoneWideWindow{34, 20, 68, 40};
constexpr WindowInset kPhoneTallWindow{7, 20, 14, 40};
constexpr WindowInset kTabletWideWindow{262, 25, 524, 50};
constexpr WindowInset kTabletTallWindow{135, 135, 270, 270};

// A square panel counts as tall, since wide needs width strictly greater than height.
const WindowInset& windowInsetFor(bool isPad, ui::Size b) {
    const bool wide = b.width > b.height;
    if (isPad) return wide ? kTabletWideWindow : kTabletTallWindow;
    return wide ? kPhoneWideWindow : kPhoneTallWindow;
}

// The state picture's top, as a share of the panel's height.
double pictureTopFor(bool isPad, ui::Size b) {
    // Tablets use 3/7 of the height. Phones wider than 320 use 1/7 and the rest 2/7; for a 320x480
    // panel that is 2*480/7 ≈ 137.1.
    if (isPad) return 3 * b.height / 7;
    return b.width > 320 ? b.height / 7 : 2 * b.height / 7;
}

// b is the panel's bounds size and f its frame size. The tablet card is a fixed 431.5x347.5,
// centred across b and down f. On a phone with a frame 568 wide the card is (64, 10, 440,
// f.height); with one 320 wide it is (20, 10, 280, f.height).
ui::Rect cardPanelFrameFor(bool isPad, ui::Size b, ui::Size f) {
    if (isPad) return {(b.width - 431.5) / 2, (f.height - 347.5) / 2, 431.5, 347.5};
    if (f.width > 480) return {64, 10, b.width - 128, f.height};
    return {20, 10, b.width - 40, f.height};
}

// The tablet plate behind the picture rises further above small pictures.
ui::Rect tabletBackgroundFrameFor(ui::Size b, const ui::Rect& picture) {
    // Pictures over 100 high rise 30, over 80 rise 50, and smaller ones 70. For a picture 90 high
    // at y 300, the plate starts at y 250.
    const double rise = picture.height() > 100 ? 30 : picture.height() > 80 ? 50 : 70;
    return {(b.width - 441.5) / 2, picture.y() - rise, 441.5, 269};
}

}  // namespace

// The constructor is private, so the panel is made with new inside a shared_ptr. build runs only
// after the panel is owned, and the delegate is set from that shared_ptr. The page address passed
// here is what webViewDidFinishLoad matches to decide whether a page keeps its own viewport.
std::shared_ptr<StateView> StateView::create(const AppSettings& settings) {
    std::shared_ptr<StateView> panel(
        new StateView(settings.payServerBaseAddress, PayEnvelope::endpointAddress("", settings)));
    panel->build();
    panel->webView_->setDelegate(std::static_pointer_cast<web::WebViewDelegate>(panel));
    return panel;
}

StateView::StateView(std::string payServerBaseAddress, std::string payServerPageAddress)
    : payServerBaseAddress_(std::move(payServerBaseAddress)),
      payServerPageAddress_(std::move(payServerPageAddress)) {}

bool StateView::allowsAddress(std::string_view address, std::string_view payServerBaseAddress) {
    const auto scheme = lowercasedScheme(address);
    if (scheme == "https") return true;
    return scheme == "http" && lowercasedScheme(payServerBaseAddress) != "https";
}

void StateView::build() {
    // Must come before buildPayDoingGroup, which reads isPAD_ to choose the label alignment.
    isPAD_ = PayDevice::isPad();
    stateBg_ =
        std::make_shared<ui::ImageView>(ui::Image::named("ZE_PayImg.bundle/ipad/ipad_statebg.png"));
    image_ = std::make_shared<ui::ImageView>();
    oneLineLabel_ = makeLabel();
    oneLineLabel_->setTextAlignment(ui::TextAlignment::Center);
    errorLabel_ = makeLabel();
    errorLabel_->setTextAlignment(ui::TextAlignment::Center);
    errorLabel_->setFont(ui::Font::systemFont(14));
    errorLabel_->setTextColor(ui::Color::rgb255(136, 7, 44));
    buildRefreshRow();
    // This frame is only a starting size; layoutSubviews replaces it.
    loadind_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    loadind_->setFrame(ui::Rect(0, 0, 60, 60));
    webView_ = std::make_shared<web::WebView>(ui::Rect());
    webView_->setScalesPageToFit(true);
    buildPayDoingGroup();
    closeBtn_ = makeButton("ZE_PayImg.bundle/close_webviewBtn.png");
    closeBtn_->addTarget(
        this, [this](ui::Control&) { closeBtnAction(); }, ui::ControlEvent::TouchUpInside);
    // The order of this list is the order of adding, so later parts draw above earlier ones. The
    // close button, spinner and card panel therefore sit above the web view. Each part starts
    // hidden until a show operation reveals it.
    suc_ = std::make_shared<SuccessVIew>();

    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             stateBg_, image_, oneLineLabel_, errorLabel_, freshLeftLabel_, freshBtn_,
             freshBtnDownArrow_, freshRightLabel_, payDoingView_, webView_, closeBtn_, loadind_,
             suc_}) {
        part->setHidden(true);
        addSubview(part);
    }
}

void StateView::buildRefreshRow() {
    freshLeftLabel_ = makeLabel("或是");
    freshLeftLabel_->setTextColor(kRefreshTextColor);
    freshBtn_ = std::make_shared<ui::Button>();
    freshBtn_->setTitle("点此刷新", ui::ControlState::Normal);
    freshBtn_->titleLabel()->setFont(ui::Font::named("Arial", 17));
    freshBtn_->setTitleColor(kLinkColor, ui::ControlState::Normal);
    freshBtn_->setBackgroundColor(ui::Color::clear());
    freshBtn_->addTarget(
        this, [this](ui::Control&) { clickFreshBtn(); }, ui::ControlEvent::TouchUpInside);
    freshBtnDownArrow_ = std::make_shared<ui::View>();
    freshBtnDownArrow_->setBackgroundColor(ui::Color::rgb255(52, 130, 199, 0.5));
    freshRightLabel_ = makeLabel("页面");
    freshRightLabel_->setTextColor(kRefreshTextColor);
}

void StateView::buildPayDoingGroup() {
    payDoingView_ = std::make_shared<ui::View>();
    const auto alignment = isPAD_ ? ui::TextAlignment::Center : ui::TextAlignment::Left;
    payDoingUpLabel_ = makeLabel("选择支付结果");
    payDoingUpLabel_->setFont(ui::Font::boldSystemFont(16));
    payDoingUpLabel_->setTextAlignment(alignment);
    payDoingDownLabel_ = makeLabel("支付结果异常关闭,请选择");
    payDoingDownLabel_->setTextColor(ui::Color::rgb255(113, 113, 113));
    payDoingDownLabel_->setTextAlignment(alignment);
    paySuccessBtn_ = makeButton("ZE_PayImg.bundle/waitedPaySuccess.png");
    // payState tells the two buttons apart only by these tags: 2 means success, and anything else
    // means fail.
    paySuccessBtn_->setTag(2);
    payFailedBtn_ = makeButton("ZE_PayImg.bundle/waitedPayFailed.png");
    payFailedBtn_->setTag(1);
    for (const auto& button : {paySuccessBtn_, payFailedBtn_}) {
        button->addTarget(
            this, [this](ui::Control& sender) { payState(sender); },
            ui::ControlEvent::TouchUpInside);
    }
    payDoingView_->addSubview(payDoingUpLabel_);
    payDoingView_->addSubview(payDoingDownLabel_);
    payDoingView_->addSubview(paySuccessBtn_);
    payDoingView_->addSubview(payFailedBtn_);
}

// Layout ---------------------------------------------------------------------------------------

void StateView::layoutSubviews() {
    // The order matters. The spinner's frame must be set before the headline, which goes under it
    // when the picture is hidden. The picture must come before the plate. The headline must come
    // before the error line and the refresh row, and the plate before the pay-doing group, which
    // sits below it on tablets.
    const auto b = bounds().size;
    placeWebView(b);
    loadind_->setFrame(ui::Rect((b.width - 47) / 2, b.height / 3, 47, 41));
    const auto picture = placePicture(b);
    suc_->setFrame(cardPanelFrameFor(isPAD_, b, frame().size));
    stateBg_->setFrame(tabletBackgroundFrameFor(b, picture));
    // Example: a picture at y 137.1 that is 60 high gives a headline at y 137.1+60+17 = 214.1. The
    // error line then starts 8 below the headline's 21-point height.
    const double above = image_->isHidden() ? loadind_->frame().maxY() : picture.maxY();
    oneLineLabel_->setFrame(ui::Rect(0, above + 17, b.width, 21));
    errorLabel_->setFrame(ui::Rect(0, oneLineLabel_->frame().maxY() + 8, b.width, 30));
    placeRefreshRow(b);
    placePayDoingGroup(b);
}

void StateView::placeWebView(ui::Size b) {
    // A visible close button marks the windowed kind. Without it the web view fills the panel.
    if (closeBtn_->isHidden()) {
        webView_->setFrame(ui::Rect(0, 0, b.width, b.height));
        return;
    }
    const auto& inset = windowInsetFor(isPAD_, b);
    const ui::Rect window(inset.x, inset.y, b.width - inset.widthLess, b.height - inset.heightLess);
    webView_->setFrame(window);
    // The 28x28 button overlaps the window's top-right corner, reaching 10 points past its right
    // edge and 10 above its top.
    closeBtn_->setFrame(ui::Rect(window.maxX() - 18, window.y() - 10, 28, 28));
}

ui::Rect StateView::placePicture(ui::Size b) {
    // The picture is shown at half its reported size, so an image reporting 200x160 occupies
    // 100x80, centred across the panel.
    const auto size = ui::Image::sizeOf(image_->image());
    const double width = size.width / 2;
    const double height = size.height / 2;
    const ui::Rect picture((b.width - width) / 2, pictureTopFor(isPAD_, b), width, height);
    image_->setFrame(picture);
    return picture;
}

void StateView::placeRefreshRow(ui::Size b) {
    const auto headline = oneLineLabel_->frame();
    // The row is about 138 points wide in total (34.5 + 70 + 34.5) and centred. On a 320-wide
    // panel the left word starts at x 91, the link at 125.5 and the right word at 195.5. The link
    // is 2 points lower and shorter than the words beside it.
    const ui::Rect left((b.width - 138) / 2, headline.maxY() + 5, 34.5, headline.height());
    const ui::Rect link(left.maxX(), left.y() + 2, 70, left.height() - 2);
    freshLeftLabel_->setFrame(left);
    freshBtn_->setFrame(link);
    freshBtnDownArrow_->setFrame(ui::Rect(link.x(), link.maxY(), link.width(), 0.75));
    freshRightLabel_->setFrame(ui::Rect(link.maxX(), link.y(), 34.5, link.height()));
}

void StateView::placePayDoingGroup(ui::Size b) {
    // On tablets the group starts 40 below the plate's top; on phones it starts at the panel's
    // top.
    const double groupY = isPAD_ ? stateBg_->frame().y() + 40 : 0;
    payDoingView_->setFrame(ui::Rect(0, groupY, b.width, 256));
    const double upX = isPAD_ ? 0 : 22;
    const ui::Rect up(upX, 16, b.width - upX, 18.5);
    const ui::Rect down(up.x(), up.maxY() + 4, up.width(), 18.5);
    // On tablets the success button ends 11 left of centre and the fail button starts 11 right of
    // centre, so the pair is symmetric. On phones both buttons start from the labels' 22-point
    // indent.
    const ui::Rect success = isPAD_ ? ui::Rect(b.width / 2 - 11 - 126, down.maxY() + 40, 126, 47)
                                    : ui::Rect(up.x(), down.maxY() + 13, 126, 47);
    payDoingUpLabel_->setFrame(up);
    payDoingDownLabel_->setFrame(down);
    paySuccessBtn_->setFrame(success);
    payFailedBtn_->setFrame(
        ui::Rect(success.maxX() + 22, success.y(), success.width(), success.height()));
}

// Actions --------------------------------------------------------------------------------------

void StateView::post(const char* name) {
    // Every notification names the panel as its sender.
    ns::NotificationCenter::defaultCenter().post(name, {}, nullptr, this);
}

void StateView::closeBtnAction() {
    // Holding a strong reference keeps the panel alive until the post returns, even if an observer
    // drops its last reference.
    auto self = shared_from_this();
    post(kCloseNotification);
}

void StateView::clickFreshBtn() {
    auto self = shared_from_this();
    post(kRefreshNotification);
}

void StateView::payState(const ui::View& button) {
    auto self = shared_from_this();
    // The choice is written into the panel's own dictionary before the copy is posted, so infoMap_
    // keeps the last choice.
    infoMap_["select"] = button.tag() == 2 ? "success" : "fail";
    // A copy: the page empties its own dictionary when it clears itself, which may happen
    // while the receiver still holds the choice.
    ns::NotificationCenter::defaultCenter().post(kPayDoingNotification, Dictionary(infoMap_),
                                                 nullptr, this);
}

// States ---------------------------------------------------------------------------------------

void StateView::applyVisibility(const Visibility& visibility) {
    // Every Visibility flag defaults to false, so each show operation hides every part it does not
    // name. The close button is never touched here.
    image_->setHidden(!visibility.picture);
    oneLineLabel_->setHidden(!visibility.headline);
    errorLabel_->setHidden(!visibility.errorLine);
    setRefreshRowHidden(!visibility.refreshRow);
    loadind_->setHidden(!visibility.spinner);
    webView_->setHidden(!visibility.webView);
    payDoingView_->setHidden(!visibility.payDoing);
    suc_->setHidden(!visibility.cardPanel);
    // ByDevice shows the plate only on tablets. Unchanged leaves it as the previous state set it.
    switch (visibility.tabletBackground) {
        case TabletBackground::ByDevice:
            stateBg_->setHidden(!isPAD_);
            break;
        case TabletBackground::Hidden:
            stateBg_->setHidden(true);
            break;
        case TabletBackground::Unchanged:
            break;
    }
}

void StateView::setRefreshRowHidden(bool hidden) {
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             freshLeftLabel_, freshBtn_, freshBtnDownArrow_, freshRightLabel_}) {
        part->setHidden(hidden);
    }
}

void StateView::showSuccess() {
    // The picture is set before the layout pass because placePicture sizes the picture from the
    // image.
    image_->setImage(ui::Image::named("ZE_PayImg.bundle/state/paySuccess.png"));
    oneLineLabel_->setText("恭喜您,已成功完成支付!");
    applyVisibility({.picture = true, .headline = true});
    layoutSubviews();
}

void StateView::showSubmitSuccess() {
    // Only the card panel is shown; the plate keeps the visibility the previous state gave it.
    applyVisibility({.cardPanel = true, .tabletBackground = TabletBackground::Unchanged});
    layoutSubviews();
}

void StateView::showFailure(std::string errorLine) {
    // Callers set the headline first; showFailure does not touch it.
    image_->setImage(ui::Image::named(kFailedPicture));
    errorLabel_->setText(std::move(errorLine));
    applyVisibility({.picture = true, .headline = true, .errorLine = true});
    layoutSubviews();
}

void StateView::showFailed(const nlohmann::json& code) {
    // The code is described as it is, whether it is a number or text.
    oneLineLabel_->setText(kFailedHeadline);
    showFailure("错误代码:" + ns::Value::description(code));
}

void StateView::showCardFailed(const nlohmann::json& code) {
    // Only a code that reads as 1013 gets the input-error headline and hint; every other code gets
    // the generic pair.
    const bool badInput = ns::Value::intValue(code) == 1013;
    oneLineLabel_->setText(badInput ? "输入格式错误或面额不足" : "请求失效或支付失败");
    const std::string hint = badInput ? "请返回重新输入！" : "请返回游戏重新购买、充值";
    showFailure(hint + "错误代码:" + ns::Value::description(code));
}

void StateView::showWaited() {
    oneLineLabel_->setText("数据加载中,请稍后");
    // The plate stays hidden on tablets too. Layout places the headline under the spinner because
    // the picture is hidden.
    applyVisibility(
        {.headline = true, .spinner = true, .tabletBackground = TabletBackground::Hidden});
    // The spinner starts only once it is visible, and it keeps animating until stopWaited.
    loadind_->startAnimating();
    layoutSubviews();
}

void StateView::stopWaited() {
    // stopWaited does nothing unless the spinner is running. It changes only the spinner, so the
    // headline stays shown and no layout pass runs.
    if (!loadind_->isAnimating()) return;
    loadind_->stopAnimating();
    loadind_->setHidden(true);
}

void StateView::showNotFind() {
    image_->setImage(ui::Image::named("ZE_PayImg.bundle/state/notFind.png"));
    oneLineLabel_->setText("网络异常,请检查网络连接设置");
    applyVisibility({.picture = true, .headline = true, .refreshRow = true});
    layoutSubviews();
}

void StateView::payDoing() {
    applyVisibility({.payDoing = true});
    layoutSubviews();
}

void StateView::clearView() {
    // This also hides the close button, so the next windowed showWebView reveals it again and asks
    // for layout.
    for (const auto& part : subviews()) part->setHidden(true);
    webView_->stopLoading();
    // The blank page is allowed by webViewShouldStartLoadWithRequest even though its scheme is
    // neither http nor https.
    webView_->loadRequest(kBlankPage);
    // Forgetting the address means a failure still in flight after the clear gets no retry.
    urlMap_.clear();
}

// The web view ---------------------------------------------------------------------------------

void StateView::showWebView(const std::string& address, WebViewKind kind) {
    const bool windowed = kind == WebViewKind::Windowed;
    // The close button's visibility is changed only when it does not match the kind. For example,
    // a windowed request while the button is hidden shows the button.
    if (closeBtn_->isHidden() == windowed) {
        closeBtn_->setHidden(!windowed);
        // The web view's frame follows the close button at the next pass; the button may
        // change without a change of the panel's size that would mark the panel.
        setNeedsLayout();
    }
    webView_->setBorderColor(ui::Color::black());
    webView_->setBorderWidth(windowed ? 1 : 0);
    webView_->setHidden(true);
    if (!allowsAddress(address, payServerBaseAddress_)) {
        ns::log("StateView: refused to show an address of scheme \"" +
                lowercasedScheme(address).value_or("") + "\"");
        // A refused address shows the failure state and posts web_load; urlMap_ keeps whatever it
        // held before.
        showFinalWebFailure();
        return;
    }
    // Kept before loading, so a failure reported at once still finds it for the retry.
    urlMap_["uurl"] = address;
    webView_->loadRequest(address);
}

bool StateView::webViewShouldStartLoadWithRequest(web::WebView&, const std::string& url,
                                                  web::NavigationType) {
    // The blank page is let through explicitly because clearView loads it and its scheme would
    // fail allowsAddress.
    if (url == kBlankPage || allowsAddress(url, payServerBaseAddress_)) return true;
    ns::log("StateView: refused a navigation of scheme \"" + lowercasedScheme(url).value_or("") +
            "\"");
    return false;
}

void StateView::webViewDidStartLoad(web::WebView&) {
    ns::log("aaaaaa");
}

void StateView::webViewDidFinishLoad(web::WebView& webView) {
    auto self = shared_from_this();
    // web_load is posted before the web view is revealed, and it is posted for every finished
    // page, redirects included.
    post(kWebLoadNotification);
    webView_->setHidden(false);
    const auto& address = webView.currentUrl();
    // The flag is set by a substring anywhere in the URL and is cleared only by the next load
    // failure.
    if (address.find("alipay") != std::string::npos) isAlipaywap_ = true;
    // The match is by substring, so any URL containing the pay server's page address keeps its
    // viewport. The script uses the web view's current width, which depends on the windowed or
    // full-panel frame.
    if (address.find(payServerPageAddress_) == std::string::npos) {
        webView_->stringByEvaluatingJavaScriptFromString(viewportScript(webView_->frame().width()));
    }
}

void StateView::webViewDidFailLoadWithError(web::WebView&, int errorCode) {
    auto self = shared_from_this();
    const auto retry = urlMap_.find("uurl");
    // Error -1008 retries the kept address once. The entry is erased before reloading, so a second
    // -1008 for it falls through. The retry is checked before the Alipay flag, so it does not
    // consume that flag.
    if (errorCode == kResourceUnavailableError && retry != urlMap_.end()) {
        const auto address = retry->second;
        urlMap_.erase(retry);
        webView_->loadRequest(address);
        return;
    }
    // One failure after an Alipay page is swallowed, with no failure state and no notification.
    if (isAlipaywap_) {
        isAlipaywap_ = false;
        return;
    }
    showFinalWebFailure();
}

// web_load is posted here too, so the owner learns the load has ended even when no page finished.
void StateView::showFinalWebFailure() {
    oneLineLabel_->setText(kFailedHeadline);
    showFailure("服务器忙, 请稍后重试");
    post(kWebLoadNotification);
}
