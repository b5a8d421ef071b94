/*
 * Runs the account overlay: a dimming view over the root view, and a rounded panel holding the
 * sign-in, account-menu and retrieval stacks, with a close button. create() makes the facade and
 * then calls build(), which needs shared_from_this. build() wires the screens to the shared
 * transport and subscribes to the account and keyboard notifications. showLoginView or
 * showUserManage reveals one stack and places everything from the root view's size. Results come
 * back as notifications. They are passed to the game's delegate, and then the overlay is closed:
 * all stacks are hidden and popped to their roots.
 */
#include "libs/ZEuser/ZeUserSDK.h"

#include <any>
#include <optional>

#include "libs/ZEuser/ClassName.h"
#include "libs/ZEuser/RootView.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/screens/ZEuser_RegisterViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

namespace {

// The overlay on a root view of W x H points, per device class and, on a phone, shape.
struct OverlayGeometry {
    // The panel: (x, y, W - widthLess, H - heightLess).
    double panelX;
    double panelY;
    double widthLess;
    double heightLess;
    // The close button: (panel's right - rightInset, panel's top - rise, side, side).
    double closeRightInset;
    double closeRise;
    double closeSide;
    double closeImageSide;  // centred in the button
    // The keyboard lifts the panel this far above the middle: wide panel, tall panel.
    double liftWide;
    double liftTall;
};

// The fields in order: panel x, y, width less, height less, close inset, rise, side, image side,
// wide lift, tall lift.
constexpr OverlayGeometry kPhonePortrait{10.5, 32, 21, 64, 37.5, 12, 50, 34.5, 80, 120};
constexpr OverlayGeometry kPhoneLandscape{20, 20, 40, 25, 37.5, 12, 50, 34.5, 80, 120};
constexpr OverlayGeometry kTablet{43, 48, 86, 96, 52.5, 16.8, 70, 55, 150, 120};

// Tablets ignore the root's shape. A phone root narrower than it is tall is portrait, so a square
// root counts as landscape.
const OverlayGeometry& geometryFor(AccountLook::DeviceClass device, ui::Size rootSize) {
    if (device == AccountLook::DeviceClass::Tablet) return kTablet;
    return rootSize.width < rootSize.height ? kPhonePortrait : kPhoneLandscape;
}

// The dictionary a notification carries; null when it carries none.
nlohmann::json objectOf(const ns::Notification& notification) {
    // any_cast on a pointer gives null, instead of throwing, when the object holds another type or
    // nothing.
    const auto* object = std::any_cast<nlohmann::json>(&notification.object);
    return object ? *object : nlohmann::json();
}

// A value of the notification's dictionary as "%@" writes it; "" when missing.
std::string textOf(const ns::Notification& notification, const char* key) {
    // Copied into a local, so the member reference below stays valid.
    const nlohmann::json object = objectOf(notification);
    const nlohmann::json& value = ns::Value::member(object, key);
    // A missing or null member gives the empty text; any other value gives its text form, for
    // example 42 gives "42".
    return value.is_null() ? "" : ns::Value::description(value);
}

}  // namespace

namespace {

// The process's facade and the services it is built with; services given after the facade exists
// are ignored.
struct ProcessFacade {
    std::optional<ZeUserSDK::Services> services;
    std::shared_ptr<ZeUserSDK> facade;
};

ProcessFacade& processFacade() {
    static ProcessFacade process;
    return process;
}

}  // namespace

std::shared_ptr<ZeUserSDK> ZeUserSDK::instance() {
    auto& process = processFacade();
    // Built with the services given earlier, or with default ones when none were given.
    if (!process.facade) process.facade = create(process.services.value_or(Services{}));
    return process.facade;
}

void ZeUserSDK::setInstanceServices(Services services) {
    auto& process = processFacade();
    if (process.facade) {
        ns::log("account: the facade is made already; its services stay");
        return;
    }
    process.services = std::move(services);
}

void ZeUserSDK::resetInstance() {
    // Drops both the facade and the stored services, so the next instance() starts fresh.
    processFacade() = {};
}

std::shared_ptr<ZeUserSDK> ZeUserSDK::create(Services services) {
    // build runs only once the shared_ptr owns the object, because it calls shared_from_this.
    std::shared_ptr<ZeUserSDK> facade(new ZeUserSDK());
    facade->build(services);
    return facade;
}

ZeUserSDK::ZeUserSDK()
    : device_(AccountLook::deviceClass()),
      shardView_(std::make_shared<ui::View>()),
      backGround_(std::make_shared<ui::View>()),
      closeBtn_(std::make_shared<ui::Button>()),
      closeImg_(std::make_shared<ui::ImageView>()) {}

ZeUserSDK::~ZeUserSDK() {
    // Removes the target that build registered with this pointer.
    closeBtn_->removeTarget(this, ui::ControlEvent::TouchUpInside);
}

void ZeUserSDK::build(const Services& services) {
    // Black at half opacity, spread over the whole root.
    shardView_->setBackgroundColor(ui::Color::white(0, 0.5));
    shardView_->setHidden(true);
    backGround_->setBackgroundColor(ui::Color::rgb255(236, 236, 236, 1));
    backGround_->setCornerRadius(4);
    backGround_->setClipsToBounds(true);
    // Every layer starts hidden; reveal shows them on demand.
    backGround_->setHidden(true);
    shardView_->addSubview(backGround_);
    closeBtn_->addSubview(closeImg_);

    // The lambdas below copy the transport and the raw history pointer. savedLogins is
    // dereferenced each time a register screen is made, so it must be non-null then.
    const auto transport = services.transport;
    HistoryManage* savedLogins = services.savedLogins;
    ZEuser_LoadingViewController::Services signInServices{transport, savedLogins, {}, {}};
    signInServices.makeRegisterScreen = [transport, savedLogins] {
        auto screen = ZEuser_RegisterViewController::create(transport, *savedLogins);
        const std::weak_ptr<ZEuser_RegisterViewController> weak = screen;
        // The second member clears the screen and sets its model. The weak capture keeps this
        // callback from holding the screen alive.
        return ZEuser_LoadingViewController::RegisterScreen{screen, [weak](int model) {
                                                                if (const auto registration = weak.lock()) {
                                                                    registration->clearDate();
                                                                    registration->setModel(model);
                                                                }
                                                            }};
    };
    // Each call makes a new retrieval hub on the same transport, separate from retrieveVc_.
    signInServices.makeRetrieveViewController = [transport] {
        auto hub = std::make_shared<RetrieveViewController>();
        hub->setRequestSender(transport);
        return hub;
    };
    loadingView_ = ZEuser_LoadingViewController::create(std::move(signInServices));
    loadingNav_ = makeStack(loadingView_);
    accountMenuView_ = AccountMenuViewController::create(transport);
    accountMenuNav_ = makeStack(accountMenuView_);
    retrieveVc_ = std::make_shared<RetrieveViewController>();
    retrieveVc_->setRequestSender(transport);
    retrieveNav_ = makeStack(retrieveVc_);

    // Captured weakly, so the button does not keep the facade alive.
    const std::weak_ptr<ZeUserSDK> weak = std::static_pointer_cast<ZeUserSDK>(shared_from_this());
    closeBtn_->addTarget(
        this,
        [weak](ui::Control&) {
            if (const auto self = weak.lock()) self->closeTest();
        },
        ui::ControlEvent::TouchUpInside);
    shardView_->addSubview(closeBtn_);
    closeImg_->setImage(AccountLook::picture(device_, "rightClose.png", "rightClose_iPad.png"));

    // Each handler reaches the facade through a weak pointer (see observe), so notifications that
    // come after it is gone are dropped.
    observe(kLoginNotification, [](ZeUserSDK& self, const auto& note) { self.loginState(note); });
    observe(kQuickNotification, [](ZeUserSDK& self, const auto& note) { self.quickGameState(note); });
    observe(kLogoutNotification, [](ZeUserSDK& self, const auto& note) { self.userLoginOut(note); });
    observe(kTimeoutNotification, [](ZeUserSDK& self, const auto& note) { self.userTimeOut(note); });
    observe(kGoBackNotification, [](ZeUserSDK& self, const auto&) { self.gobackAction(); });
    observe(kReviewNotification, [](ZeUserSDK& self, const auto&) { self.reView(); });
    observe(kCloseViewNotification, [](ZeUserSDK& self, const auto&) { self.userClose(); });
    observe(kBindingNotification, [](ZeUserSDK& self, const auto&) { self.showUserManage(); });
    observe(ui::Keyboard::kWillShowNotification, [](ZeUserSDK& self, const auto&) { self.keyboardWillShow(); });
    observe(ui::Keyboard::kWillHideNotification, [](ZeUserSDK& self, const auto&) { self.keyboardWillHide(); });
}

std::shared_ptr<ui::NavigationController> ZeUserSDK::makeStack(std::shared_ptr<ui::ViewController> root) {
    auto stack = std::make_shared<ui::NavigationController>(std::move(root));
    // Each stack's view is added hidden inside the panel, so it is in place before any reveal.
    stack->setDelegate(std::static_pointer_cast<ZeUserSDK>(shared_from_this()));
    stack->setNavigationBarHidden(true);
    stack->view()->setHidden(true);
    backGround_->addSubview(stack->view());
    return stack;
}

void ZeUserSDK::observe(const char* name, std::function<void(ZeUserSDK&, const ns::Notification&)> handler) {
    const std::weak_ptr<ZeUserSDK> weak = std::static_pointer_cast<ZeUserSDK>(shared_from_this());
    // The returned observer tokens are kept in observers_.
    observers_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
        name, nullptr, [weak, handler = std::move(handler)](const ns::Notification& notification) {
            // Held while it runs: the game, told of a result, may drop what it keeps.
            if (const auto self = weak.lock()) handler(*self, notification);
        }));
}

void ZeUserSDK::showLoginView() {
    // An account counts as signed in while the map holds user_name, so the menu is shown instead
    // of sign-in.
    if (UserInfo::getUserInfoText("user_name")) {
        showUserManage();
        return;
    }
    // Nothing is prepared when there is no root view to show the overlay on.
    if (!reveal(loadingNav_->view())) return;
    loadingView_->clearDate();
    loadingView_->getUserList();
    const auto rootController = RootView::controller();
    // reveal succeeded only with a root view, so the root controller is not null here.
    ns::log("class  " + ClassName::of(typeid(*rootController)));
    ns::log("shardView frame " + ui::toString(shardView_->frame()));
    // Added last, so the overlay sits above the game's views.
    bringToFront();
}

void ZeUserSDK::showUserManage() {
    // The entry's text form is compared, so the number 1 and the text "1" both choose the first
    // title.
    accountMenuView_->setTelState(UserInfo::getUserInfoText("uesr_tel_stat") == "1" ? "修改绑定手机" : "绑定手机");
    if (reveal(accountMenuNav_->view())) bringToFront();
}

bool ZeUserSDK::reveal(const std::shared_ptr<ui::View>& stackView) {
    if (!RootView::view()) {
        ns::log("account: no root view to show the account overlay on");
        return false;
    }
    shardView_->setHidden(false);
    backGround_->setHidden(false);
    stackView->setHidden(false);
    // The frames are recomputed on every reveal, so the overlay follows a root that has rotated
    // since it was last shown.
    setNormalFrame();
    return true;
}

void ZeUserSDK::bringToFront() {
    // Added again, it comes to the front.
    if (const auto root = RootView::view()) root->addSubview(shardView_);
}

void ZeUserSDK::closeTest() {
    // No field of the closed overlay may keep the keyboard.
    if (const auto field = ui::Keyboard::shared().firstResponder(); field && field->isDescendantOf(*shardView_)) {
        field->resignFirstResponder();
    }
    shardView_->setHidden(true);
    backGround_->setHidden(true);
    // All three stacks are hidden whichever one was shown, then each is popped to its root, so the
    // next reveal starts at the first screen.
    for (const auto& stack : stacksInPopOrder()) stack->view()->setHidden(true);
    reView();
}

std::vector<std::shared_ptr<ui::NavigationController>> ZeUserSDK::stacksInPopOrder() const {
    // Menu, sign-in, retrieval: the order in which stacks are popped, hidden and sized.
    return {accountMenuNav_, loadingNav_, retrieveNav_};
}

void ZeUserSDK::gobackAction() {
    // Every stack pops one screen, hidden stacks included.
    for (const auto& stack : stacksInPopOrder()) stack->popViewController(ui::Animated::Yes);
}

void ZeUserSDK::reView() {
    // Without animation, so every stack is at its root at once.
    for (const auto& stack : stacksInPopOrder()) stack->popToRootViewController(ui::Animated::No);
}

ZeUserSDK::Placement ZeUserSDK::placement(AccountLook::DeviceClass device, ui::Size rootSize) {
    // A 375 x 667 phone root is portrait. It gives the panel (10.5, 32, 354, 603), the close
    // button x = 364.5 - 37.5 = 327 and y = 32 - 12 = 20, and an image inset of (50 - 34.5) / 2 =
    // 7.75.
    const ui::Size size = ui::truncated(rootSize);
    const OverlayGeometry& geometry = geometryFor(device, size);
    const ui::Rect panel(geometry.panelX, geometry.panelY, size.width - geometry.widthLess,
                         size.height - geometry.heightLess);
    const ui::Rect closeButton(panel.maxX() - geometry.closeRightInset, panel.y() - geometry.closeRise,
                               geometry.closeSide, geometry.closeSide);
    const double imageInset = (geometry.closeSide - geometry.closeImageSide) / 2;
    return {panel, closeButton,
            ui::Rect(imageInset, imageInset, geometry.closeImageSide, geometry.closeImageSide)};
}

double ZeUserSDK::keyboardLift(AccountLook::DeviceClass device, ui::Size panel) {
    // The lift does not depend on the root's shape: any root of the device class will do.
    const OverlayGeometry& geometry = geometryFor(device, {});
    // A panel at least as wide as it is tall takes the wide lift; a 354 x 603 phone panel is tall,
    // so its lift is 120.
    return panel.width >= panel.height ? geometry.liftWide : geometry.liftTall;
}

void ZeUserSDK::setNormalFrame() {
    const auto root = RootView::view();
    if (!root) return;
    const ui::Size size = ui::truncated(root->bounds().size);
    const Placement placed = placement(device_, size);
    // The dimming view covers the whole root, and the stacks fill the panel's bounds.
    shardView_->setFrame(ui::Rect(ui::Point{}, size));
    backGround_->setFrame(placed.panel);
    for (const auto& stack : stacksInPopOrder()) stack->view()->setFrame(backGround_->bounds());
    closeBtn_->setFrame(placed.closeButton);
    closeImg_->setFrame(placed.closeImage);
}

void ZeUserSDK::keyboardWillShow() {
    // While the panel is not shown, the keyboard moves nothing.
    if (!isPanelShown()) return;
    const auto root = RootView::view();
    if (!root) return;
    const double height = ui::truncated(root->bounds().height());
    const ui::Rect panel = backGround_->frame();
    // Centred, then raised. A 375-high landscape root with a 350-high wide panel gives (375 - 350)
    // / 2 - 80 = -67.5.
    const double y = (height - panel.height()) / 2 - keyboardLift(device_, panel.size);
    ui::Animator::shared().animate(kKeyboardSeconds, [&] {
        backGround_->setFrame(ui::Rect(panel.x(), y, panel.width(), panel.height()));
        const ui::Rect close = closeBtn_->frame();
        // The close button takes the panel's y, not its usual rise above the panel.
        closeBtn_->setFrame(ui::Rect(close.x(), y, close.width(), close.height()));
    });
}

void ZeUserSDK::keyboardWillHide() {
    if (!isPanelShown()) return;
    // Returns to the frames from placement, animated over the same time.
    ui::Animator::shared().animate(kKeyboardSeconds, [this] { setNormalFrame(); });
}

void ZeUserSDK::loginState(const ns::Notification& notification) {
    if (const auto delegate = zeUserSDKDelegate()) {
        // Missing values are passed as empty texts and never skipped.
        delegate->userLogin(textOf(notification, "guid"), textOf(notification, "token_key"));
    }
    // The overlay closes even when there is no delegate.
    closeTest();
}

void ZeUserSDK::quickGameState(const ns::Notification& notification) {
    if (const auto delegate = zeUserSDKDelegate()) {
        delegate->quickGame(textOf(notification, "guid"), textOf(notification, "token_key"));
    }
    closeTest();
}

void ZeUserSDK::userLoginOut(const ns::Notification& notification) {
    if (const auto delegate = zeUserSDKDelegate()) delegate->userLoginOut(textOf(notification, "guid"));
    closeTest();
}

void ZeUserSDK::userTimeOut(const ns::Notification& notification) {
    // A timed-out session reaches the game as a log-out, carrying the uesr_guid value.
    if (const auto delegate = zeUserSDKDelegate()) delegate->userLoginOut(textOf(notification, "uesr_guid"));
    closeTest();
}

void ZeUserSDK::userClose() {
    closeTest();
}
