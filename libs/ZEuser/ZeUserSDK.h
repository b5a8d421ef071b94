#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/ZeUserSDKDelegate.h"
#include "libs/ZEuser/screens/AccountMenuViewController.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "libs/ZEuser/security/RetrieveViewController.h"
#include "libs/ZEuser/widgets/AccountLook.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/View.h"

// The account library's one entry for the game. It owns the account overlay: a dimming view
// (`shardView`) laid over the view of the window's root controller, holding a rounded panel
// (`backGround`) and a close button over the panel's top-right corner. Inside the panel lie
// three navigation stacks, bottom up: sign-in (root the sign-in screen), account menu (root the
// menu) and recovery (root a recovery hub; only ever hidden and popped).
//
// The screens never call the game: they post named notifications, which the facade turns into
// calls of the game's ZeUserSDKDelegate (not owned), navigation and closing. Whether an account
// is signed in is read from the current-account map; the facade keeps no account state. While
// the panel shows, the keyboard lifts it and its close button and puts them back when it goes.
//
// A view class whose own view is never shown. `instance` makes the process's one on first use;
// tests make their own with `create`. Everything it makes lives as long as it does. Main
// thread only.
class ZeUserSDK : public ui::View, public ui::NavigationControllerDelegate {
public:
    static constexpr const char* kLoginNotification = "NOTF_LOGIN";
    static constexpr const char* kQuickNotification = "NOTF_QUICK";
    static constexpr const char* kLogoutNotification = "NOTF_LOGINOUT";
    static constexpr const char* kTimeoutNotification = "NOTF_TIMEOUT";
    static constexpr const char* kGoBackNotification = "NOTF_GOBACK";
    static constexpr const char* kReviewNotification = "NOTF_REVIEW";
    static constexpr const char* kCloseViewNotification = "NOTF_CLOSEVIEW";
    static constexpr const char* kBindingNotification = "NOTF_LOGBANDING";
    static constexpr double kKeyboardSeconds = 0.3;

    // What the screens work with.
    struct Services {
        std::shared_ptr<ServiceUserRequest> transport = ServiceUserRequest::instanceUser();
        HistoryManage* savedLogins = &HistoryManage::instance();  // not owned; outlives the facade
    };

    static std::shared_ptr<ZeUserSDK> instance();
    // What the process's facade is made with when `instance` first makes it (a test that runs
    // the whole application against its own account server); refused and logged afterwards.
    static void setInstanceServices(Services services);
    // Lets go of the process's facade and the services given for it; the next `instance` makes
    // a new one (a test's process starts each case afresh).
    static void resetInstance();
    static std::shared_ptr<ZeUserSDK> create(Services services);
    ~ZeUserSDK() override;

    void setZeUserSDKDelegate(std::weak_ptr<ZeUserSDKDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<ZeUserSDKDelegate> zeUserSDKDelegate() const { return delegate_.lock(); }

    // Opens the overlay: the sign-in stack when no account is signed in, the account menu
    // otherwise.
    void showLoginView();
    // Opens the overlay on the account menu.
    void showUserManage();
    // Closes the overlay: no field of it keeps the keyboard, everything is hidden, every stack
    // back at its root. The overlay stays, hidden, in the root view.
    void closeTest();
    // One step back, animated, on the menu, sign-in and recovery stacks.
    void gobackAction();
    // Every stack back to its root, without animation.
    void reView();
    // Lays the overlay out on the root view's bounds.
    void setNormalFrame();

    // The keyboard's notifications; only while the panel shows.
    void keyboardWillShow();
    void keyboardWillHide();

    // Where the panel, the close button and its picture lie on a root view of this size
    // (cut to whole points), and how far the keyboard lifts a panel of this size.
    struct Placement {
        ui::Rect panel;
        ui::Rect closeButton;
        ui::Rect closeImage;  // in the button
    };
    static Placement placement(AccountLook::DeviceClass device, ui::Size rootSize);
    static double keyboardLift(AccountLook::DeviceClass device, ui::Size panel);

    const std::shared_ptr<ui::View>& shardView() const { return shardView_; }
    const std::shared_ptr<ui::View>& backGround() const { return backGround_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::ImageView>& closeImg() const { return closeImg_; }
    const std::shared_ptr<ZEuser_LoadingViewController>& loadingView() const { return loadingView_; }
    const std::shared_ptr<ui::NavigationController>& loadingNav() const { return loadingNav_; }
    const std::shared_ptr<AccountMenuViewController>& accountMenuView() const { return accountMenuView_; }
    const std::shared_ptr<ui::NavigationController>& accountMenuNav() const { return accountMenuNav_; }
    const std::shared_ptr<RetrieveViewController>& retrieveVc() const { return retrieveVc_; }
    const std::shared_ptr<ui::NavigationController>& retrieveNav() const { return retrieveNav_; }

private:
    ZeUserSDK();
    void build(const Services& services);
    std::shared_ptr<ui::NavigationController> makeStack(std::shared_ptr<ui::ViewController> root);
    void observe(const char* name, std::function<void(ZeUserSDK&, const ns::Notification&)> handler);

    // The notifications that report to the game; each closes the overlay after the report.
    void loginState(const ns::Notification& notification);
    void quickGameState(const ns::Notification& notification);
    void userLoginOut(const ns::Notification& notification);
    void userTimeOut(const ns::Notification& notification);
    void userClose();

    // Shows the overlay with the stack's view, laid out; false without a root view.
    bool reveal(const std::shared_ptr<ui::View>& stackView);
    // Puts the overlay in front in the root view.
    void bringToFront();
    bool isPanelShown() const { return !backGround_->isHidden(); }
    std::vector<std::shared_ptr<ui::NavigationController>> stacksInPopOrder() const;

    AccountLook::DeviceClass device_;
    std::shared_ptr<ui::View> shardView_;
    std::shared_ptr<ui::View> backGround_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::ImageView> closeImg_;
    std::shared_ptr<ZEuser_LoadingViewController> loadingView_;
    std::shared_ptr<ui::NavigationController> loadingNav_;
    std::shared_ptr<AccountMenuViewController> accountMenuView_;
    std::shared_ptr<ui::NavigationController> accountMenuNav_;
    std::shared_ptr<RetrieveViewController> retrieveVc_;
    std::shared_ptr<ui::NavigationController> retrieveNav_;
    std::weak_ptr<ZeUserSDKDelegate> delegate_;
    std::vector<ns::ObserverToken> observers_;
};
