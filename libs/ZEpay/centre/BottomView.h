#pragma once

#include <map>
#include <memory>
#include <string>

#include "libs/ZEpay/centre/PayScreen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

struct AppSettings;
class OrderSummary;
class PaymentMethodGrid;
class PayDialogue;
class PrepaidCardForm;
class ProgressView;
class ServiceRequest;
class StateView;

namespace ui {
class ViewController;
}

// The payment centre's page, under the facade's title bar. It composes its roles, each of which
// owns its views and its state:
//
//   OrderSummary       the order's game, goods and amount
//   PaymentMethodGrid  the method area, the method buttons on sideways pages, the chosen method
//   PrepaidCardForm    the card form with its amounts, the amount chosen, the submit
//   PayDialogue        the order's data, the requests to the pay server and their answers; it
//                      shows what follows through the page (PayScreen) and touches no view
//
// and holds the scrolling page they are stacked on, the status panel and the busy overlay above
// it. The page places the roles in its layout pass (the geometry tables are BottomViewLayout's),
// wires their reports to one another, follows the keyboard, and at the end of an order has each
// role forget what it kept. The facade creates it once and keeps it for the process. Main
// thread only.
class BottomView : public ui::View, public ui::ScrollViewDelegate, private PayScreen {
    struct Key {};

public:
    using Dictionary = std::map<std::string, std::string>;

    // The scrolling page's tag, by which the scroll callbacks tell it from the method pages.
    static constexpr int kBackgroundTag = 1;

    // The page talks to the pay server through `service`.
    static std::shared_ptr<BottomView> create(const AppSettings& settings,
                                              std::shared_ptr<ServiceRequest> service);
    BottomView(Key, const AppSettings& settings, std::shared_ptr<ServiceRequest> service);
    ~BottomView() override;

    // The platform's pass places nothing while the width is unchanged; the forced pass places
    // everything.
    void layoutSubviews() override;
    void layoutSubviews2();
    void setStateViewFrame();
    // Shows the status panel and hides the scrolling page, or the reverse.
    void showStateView(bool show) override;
    // The busy overlay: its fade, then shown or hidden.
    void showWaitProgress() override;
    void hideWaitProgress() override;
    // The status panel's web view has finished a page, or failed one for good.
    void web_load();

    // A new order: the status panel waits while the pay server is asked for its methods.
    void setShopInfo(const Dictionary& order);
    // 0, 1 or 2 from the local check of the Alipay client app's return; -1 while the pay
    // server checks it (its code follows through the checkResult report).
    int checkAlipayResult(const std::string& url);
    // The refresh link: the last request again.
    void freshInitDate();
    // The order ended: every role forgets what it kept of it, the status panel is cleared.
    void clearData();
    // The back button: the page again instead of the status panel.
    void gobackAction();
    // The card network's screen for the order of its method answer.
    void doUnionpay();
    // Where the card network's screen is pushed.
    void setViewController(std::weak_ptr<ui::ViewController> controller) {
        viewCtrl_ = std::move(controller);
    }

    void keyboardWillShow(const ns::Notification& notification);
    void keyboardWillHide(const ns::Notification& notification);
    void scrollViewDidEndDraggingWillDecelerate(ui::ScrollView& scrollView,
                                                bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    OrderSummary& summary() { return *summary_; }
    const OrderSummary& summary() const { return *summary_; }
    PaymentMethodGrid& methodGrid() { return *methodGrid_; }
    const PaymentMethodGrid& methodGrid() const { return *methodGrid_; }
    PrepaidCardForm& cardForm() { return *cardForm_; }
    const PrepaidCardForm& cardForm() const { return *cardForm_; }
    PayDialogue& dialogue() { return *dialogue_; }
    const PayDialogue& dialogue() const { return *dialogue_; }
    const std::shared_ptr<ui::ScrollView>& background() const { return background_; }
    const std::shared_ptr<StateView>& stateView() const { return stateView_; }
    const std::shared_ptr<ProgressView>& waitProgress() const { return waitProgress_; }
    const std::shared_ptr<ui::TapGestureRecognizer>& tapGesture() const { return tapGesture_; }

    bool isPAD() const { return isPAD_; }
    // The scrolling page's content height without a keyboard, in whole points.
    int broadHeight() const { return broadHeight_; }
    void setBroadHeight(int height) { broadHeight_ = height; }
    bool isShowKeyBoard() const { return isShowKeyBoard_; }

private:
    // PayScreen.
    void showStatus(Status status, const nlohmann::json& detail) override;
    void stopWaiting() override;
    void showCashier(const std::string& address, Cashier cashier) override;
    void showMethods(const nlohmann::json& answer,
                     const std::vector<nlohmann::json>& methods) override;
    std::shared_ptr<ui::ViewController> cardScreenHost() const override;

    // Delegates, reports and observers, which need the page's shared pointer.
    void wire();
    void wireRoles();
    void observe();
    // A method button was tapped.
    void methodChosen(int methodIndex);
    // The content ends under the method area, or 15 points under a shown card form.
    void setContentHeight();
    void fitContentToForm();
    void setContentHeight(double height);
    void scrollToAmounts();
    void resetRoles();

    const bool isPAD_;
    int broadHeight_ = 0;
    bool isShowKeyBoard_ = false;
    std::weak_ptr<ui::ViewController> viewCtrl_;

    std::shared_ptr<ui::ScrollView> background_;
    std::unique_ptr<OrderSummary> summary_;
    std::unique_ptr<PaymentMethodGrid> methodGrid_;
    std::shared_ptr<PrepaidCardForm> cardForm_;
    std::shared_ptr<StateView> stateView_;
    std::shared_ptr<ProgressView> waitProgress_;
    std::shared_ptr<PayDialogue> dialogue_;
    std::shared_ptr<ui::TapGestureRecognizer> tapGesture_;
    ns::ObserverToken webLoadObserver_;
    ns::ObserverToken keyboardWillShowObserver_;
    ns::ObserverToken keyboardWillHideObserver_;
};
