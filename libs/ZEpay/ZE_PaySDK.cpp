/*
 * A process-wide payment centre view: a hidden background holding the top bar and a page made on
 * first use. It wires the bar's buttons, relays the page's reports and its status panel's
 * notifications, and passes outcomes on to its delegate; every one of these callbacks holds the
 * facade weakly. Closing or finishing a payment hides the centre and clears the page's data, so
 * the next order starts afresh.
 */
#include "libs/ZEpay/ZE_PaySDK.h"

#include <utility>

#include "libs/ZEpay/DESUtils.h"
#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "libs/ZEpay/widgets/TopView.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"

namespace {

// A function-local static, made on first call and shared by instance and resetInstance.
std::shared_ptr<ZE_PaySDK>& processFacade() {
    static std::shared_ptr<ZE_PaySDK> facade;
    return facade;
}

}  // namespace

std::shared_ptr<ZE_PaySDK> ZE_PaySDK::instance() {
    auto& facade = processFacade();
    // Built lazily with the app's settings and a new client; after resetInstance the next call
    // builds a fresh facade.
    if (!facade) facade = create(buildSettings(), ServiceRequest::create());
    return facade;
}

void ZE_PaySDK::resetInstance() {
    processFacade().reset();
}

std::shared_ptr<ZE_PaySDK> ZE_PaySDK::create(const AppSettings& settings,
                                             std::shared_ptr<ServiceRequest> client) {
    auto facade = std::make_shared<ZE_PaySDK>(Key{}, settings);
    facade->client_ = std::move(client);
    // Wiring happens here, not in the constructor, where shared_from_this cannot yet be used.
    facade->wire();
    return facade;
}

std::string ZE_PaySDK::getMD5Str(const Dictionary& parameters) {
    return DESUtils::getMD5Str(parameters);
}

std::string ZE_PaySDK::getMD5(std::string_view text) {
    // Hashes only up to the first NUL: "ab\0cd" is hashed as "ab"; text without a NUL is hashed
    // whole, since find returns npos.
    return crypto::md5Hex(text.substr(0, text.find('\0')));
}

ZE_PaySDK::ZE_PaySDK(Key, const AppSettings& settings)
    : settings_(settings),
      background_(std::make_shared<ui::ImageView>()),
      top_(std::make_shared<TopView>()) {
    // Stays hidden until setValue shows it.
    setHidden(true);
    background_->setUserInteractionEnabled(true);
    background_->setBackgroundColor(
        ui::Color::patternImage(ui::Image::named("ZE_PayImg.bundle/iphone/backgroundimg.png")));
    addSubview(background_);
    background_->addSubview(top_);
}

void ZE_PaySDK::wire() {
    const auto facade = std::weak_ptr(std::static_pointer_cast<ZE_PaySDK>(shared_from_this()));
    top_->leftBtn()->addTarget(
        this,
        [facade](ui::Control&) {
            if (auto strong = facade.lock()) strong->clickLeftBtn();
        },
        ui::ControlEvent::TouchUpInside);
    top_->rightBtn()->addTarget(
        this,
        [facade](ui::Control&) {
            if (auto strong = facade.lock()) strong->clickRightBtn();
        },
        ui::ControlEvent::TouchUpInside);
}

// The page's own status panel only: another facade's panel is not this one's business.
void ZE_PaySDK::observePanel() {
    const auto facade = std::weak_ptr(std::static_pointer_cast<ZE_PaySDK>(shared_from_this()));
    const void* panel = bom_->stateView().get();
    auto& centre = ns::NotificationCenter::defaultCenter();
    payStateObserver_ = centre.addObserver(
        StateView::kPayDoingNotification, panel, [facade](const ns::Notification& notification) {
            if (auto strong = facade.lock()) strong->selfPayState(notification);
        });
    freshObserver_ = centre.addObserver(StateView::kRefreshNotification, panel,
                                        [facade](const ns::Notification&) {
                                            if (auto strong = facade.lock()) strong->selfClickFresh();
                                        });
    closeObserver_ = centre.addObserver(StateView::kCloseNotification, panel,
                                        [facade](const ns::Notification&) {
                                            if (auto strong = facade.lock()) strong->clickRightBtn();
                                        });
}

const std::shared_ptr<BottomView>& ZE_PaySDK::bom() {
    if (!bom_) makePage();
    return bom_;
}

// The page and its reports; each report holds the facade weakly.
void ZE_PaySDK::makePage() {
    // A rebuilt page replaces the old one in the view.
    if (bom_) bom_->removeFromSuperview();
    if (!client_) client_ = ServiceRequest::create();
    // The client goes to the page and client_ is left empty: the injected client serves the first
    // page, and a rebuild after a settings change gets a new one.
    bom_ = BottomView::create(settings_, std::exchange(client_, nullptr));
    const std::weak_ptr<ZE_PaySDK> facade =
        std::static_pointer_cast<ZE_PaySDK>(shared_from_this());
    // relay turns a member function into a report that forwards its arguments while the facade
    // lives and does nothing after.
    const auto relay = [facade](auto operation) {
        return [facade, operation](const auto&... arguments) {
            if (auto strong = facade.lock()) ((*strong).*operation)(arguments...);
        };
    };
    auto& reports = bom_->dialogue().reports;
    reports.isShowGoBackBtn = relay(&ZE_PaySDK::selfIsShowGobackBtn);
    reports.selectUnionpay = relay(&ZE_PaySDK::selfSelectUnionpay);
    reports.userPayCardSuccess = relay(&ZE_PaySDK::selfUserPayCardSuccess);
    reports.userDoAlipaywap = relay(&ZE_PaySDK::selfuserDoAlipaywap);
    reports.ishowTopView = relay(&ZE_PaySDK::selfHiddenTopView);
    reports.checkResult = relay(&ZE_PaySDK::selfCheckResult);
    reports.unionpayResult = relay(&ZE_PaySDK::selfUnionpayResult);
    bom_->setViewController(viewController_);
    // A scheme set before the page existed is applied now.
    if (!appScheme_.empty()) bom_->dialogue().appSchemeMap()["appScheme"] = appScheme_;
    background_->addSubview(bom_);
    observePanel();
    // In place at once: the page is made when something is about to use it.
    setNeedsLayout();
    layoutIfNeeded();
}

void ZE_PaySDK::setSettings(const AppSettings& settings) {
    // Equal settings change nothing; new ones rebuild the page only if it already exists,
    // otherwise they wait for its first use.
    if (settings == settings_) return;
    settings_ = settings;
    if (bom_) makePage();
}

void ZE_PaySDK::setViewController(std::weak_ptr<ui::ViewController> controller,
                                  std::string appScheme) {
    viewController_ = std::move(controller);
    appScheme_ = std::move(appScheme);
    // Without a page the values are only kept; makePage applies them.
    if (!bom_) return;
    bom_->setViewController(viewController_);
    bom_->dialogue().appSchemeMap()["appScheme"] = appScheme_;
}

void ZE_PaySDK::setValue(const Dictionary& order) {
    // Shows the centre and makes the page if needed before it takes the order.
    setHidden(false);
    background_->setHidden(false);
    bom()->setShopInfo(order);
}

int ZE_PaySDK::checkAlipayResult(const std::string& url) {
    return bom()->checkAlipayResult(url);
}

void ZE_PaySDK::layoutSubviews() {
    background_->setFrame(bounds());
    const ui::Size size = bounds().size;
    if (!top_->isHidden()) top_->setFrame({0, 0, size.width, kTopBarHeight});
    if (!bom_) return;
    // With the bar hidden the page fills the background; with it shown, the page starts below the
    // bar, kTopBarHeight shorter.
    bom_->setFrame(top_->isHidden() ? background_->frame()
                                    : ui::Rect{0, kTopBarHeight, size.width, size.height - kTopBarHeight});
}

void ZE_PaySDK::hideCentre() {
    background_->setHidden(true);
    setHidden(true);
}

void ZE_PaySDK::tellBehavior(int behavior) const {
    if (auto delegate = delegate_.lock()) delegate->userBehavior(behavior);
}

void ZE_PaySDK::selfSelectUnionpay() {
    tellBehavior(kCardScreenOpens);
    bom()->doUnionpay();
}

void ZE_PaySDK::selfUnionpayResult(const Dictionary& result) {
    // Only a delegate that also implements the Unionpay interface gets the result; otherwise the
    // centre stays open and keeps its data.
    const auto delegate =
        std::dynamic_pointer_cast<ZE_PaySDKUnionpayResultDelegate>(delegate_.lock());
    if (!delegate) return;
    hideCentre();
    delegate->unionpayResult(result);
    bom()->clearData();
}

void ZE_PaySDK::selfPayState(const ns::Notification& notification) {
    const auto delegate = std::dynamic_pointer_cast<ZE_PaySDKPayStateDelegate>(delegate_.lock());
    if (!delegate) return;
    // The notification's object should hold a dictionary; anything else is reported as an empty
    // one.
    const auto* choice = std::any_cast<Dictionary>(&notification.object);
    // Hidden before the delegate is told, cleared after it returns.
    hideCentre();
    delegate->payStateClick(choice ? *choice : Dictionary{});
    bom()->clearData();
}

void ZE_PaySDK::selfCheckResult(const nlohmann::json& code) {
    // The JSON code is turned into an integer before it reaches the delegate.
    if (auto delegate = delegate_.lock()) delegate->checkResult(ns::Value::intValue(code));
}

void ZE_PaySDK::selfUserPayCardSuccess() {
    tellBehavior(kPrepaidCardAccepted);
}

void ZE_PaySDK::selfuserDoAlipaywap() {
    tellBehavior(kWebCashierShown);
}

void ZE_PaySDK::selfClickFresh() {
    bom()->freshInitDate();
}

void ZE_PaySDK::selfHiddenTopView() {
    setTopViewShown(false);
}

// The page's own layout keeps its panel while only its height changes, so the panel is given
// the page's new bounds here, both ways.
void ZE_PaySDK::setTopViewShown(bool shown) {
    top_->setHidden(!shown);
    layoutSubviews();
    bom()->setStateViewFrame();
}

void ZE_PaySDK::selfIsShowGobackBtn(const std::string& hidden) {
    // The report carries the hidden state as text, read as a boolean.
    top_->leftBtn()->setHidden(ns::Value::boolValue(hidden));
}

void ZE_PaySDK::clickLeftBtn() {
    // The back button hides itself; the page's report may show it again.
    top_->leftBtn()->setHidden(true);
    bom()->gobackAction();
}

void ZE_PaySDK::clickRightBtn() {
    // The purchase ends here as on the back button's path: the next order starts without it.
    top_->leftBtn()->setHidden(true);
    // A bar the page hid is restored, so the next order opens with it.
    if (top_->isHidden()) setTopViewShown(true);
    hideCentre();
    tellBehavior(kCentreClosed);
    bom()->clearData();
}
