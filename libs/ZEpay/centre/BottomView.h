#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "libs/ZEpay/PayDelegate.h"
#include "libs/ZEpay/ServiceRequestDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

struct AppSettings;
class BottomViewLayout;
class CustomPageControl;
class PageActions;
class PageKeyboard;
class PayDialogue;
class PaymentMethodGrid;
class PrepaidCardForm;
class CustomTextFieldEx;
class PayType;
class ProgressView;
class ServiceRequest;
class StateView;
class ZE_PaySDK;

namespace ui {
class ViewController;
}

// The payment centre's page, under the facade's title bar: the order summary, the payment
// methods on sideways pages, the prepaid-card form with its amounts, the status panel and the
// busy overlay. The same object conducts the dialogue with the pay server and runs the chosen
// method. The facade creates it once and keeps it for the process.
//
// The page is one type in several roles, each a class of its own that the page owns and that
// holds the page by a plain reference (the page outlives it):
//
//   BottomView         creation: every subview with its texts, fonts, colours, pictures and tags,
//                      the state fields with their first values, the page as delegate of its
//                      scroll views and card fields, the status panel's "web_load"; the page's
//                      small switches (status panel on or off, its frame). The button actions,
//                      the tap recogniser and the client's and adapter's delegates are wired by
//                      the roles that answer them.
//   BottomViewLayout   placement: the frames of every fixed subview per device class and width,
//                      the method pages' count and offset, the content height (`broadHeight`);
//                      `layoutSubviews` runs it when the width changed, `layoutSubviews2` always
//   PaymentMethodGrid  the method buttons and their pages (`initializePayment`,
//                      `setPayMentTypeView`, `clickPayment`, `initShow`)
//   PrepaidCardForm    tips, remark, amount cells, the amount choice and the submit
//                      (`initializeChooseMoney`, `setChooseMoneyValue`, `selectMoney`,
//                      `clickMoreMoney`, `submitAction`, `showPrepaidCard`)
//   PageActions        the order's arrival, the method requests, the card network's screen,
//                      the wait before the pay-doing panel, the keyboard's dismissal
//   PayDialogue        the pay server's answers and failures, the Alipay and card results, the
//                      refresh link's resend, the reset between orders
//   PageKeyboard       the scrolling page under the keyboard
//
// The roles reach one another through the page.
//
// Subviews and state are reached through the accessors below, named as the page names them.
// The facade, the presenting controller and the report targets are not owned. Main thread only.
class BottomView : public ui::View,
                   public ui::ScrollViewDelegate,
                   public ui::TextFieldDelegate,
                   public ServiceRequestDelegate,
                   public PayDelegate {
    struct Key {};

public:
    using Dictionary = std::map<std::string, std::string>;

    // Tags the scroll callbacks and the card fields are told apart by.
    static constexpr int kBackgroundTag = 1;
    static constexpr int kPayTypeScrollTag = 2;
    static constexpr int kCardNumberFieldTag = 1;
    static constexpr int kCardPasswordFieldTag = 2;
    // The more-amounts button's tag: one row of amounts shown, or all of them.
    static constexpr int kMoneyGridCollapsed = 1;
    static constexpr int kMoneyGridExpanded = 2;

    // The page talks to the pay server through `service`.
    static std::shared_ptr<BottomView> create(const AppSettings& settings,
                                              std::shared_ptr<ServiceRequest> service);
    BottomView(Key, const AppSettings& settings, std::shared_ptr<ServiceRequest> service);
    ~BottomView() override;

    // Placement (BottomViewLayout): the platform's pass places nothing while the width is
    // unchanged; the forced pass places everything.
    void layoutSubviews() override;
    void layoutSubviews2();
    void setStateViewFrame();
    // Shows the status panel and hides the scrolling page, or the reverse.
    void showStateView(bool show);
    // The status panel's web view has finished a page, or failed one for good.
    void web_load();

    // Method grid (PaymentMethodGrid).
    void initializePayment();
    void setPayMentTypeView();
    void clickPayment(const ui::View& button);
    void initShow();
    // Card form (PrepaidCardForm).
    void showPrepaidCard();
    void initializeChooseMoney(int methodIndex);
    void setChooseMoneyValue();
    void selectMoney(const ui::View& button);
    void clickMoreMoney();
    void submitAction();
    // Actions (PageActions).
    void setShopInfo(const Dictionary& order);
    void getPayInfo(const Dictionary& order);
    void sendData(const std::string& body, const std::string& urlStr, const std::string& info);
    void doAlipaySafe();
    void openUrlInWebView() override;
    void doUnionpay();
    void doPayAction() override;
    void cancelPayDoing();
    void removeTextFieldResponder();
    void event();
    void scrollViewDidEndDraggingWillDecelerate(ui::ScrollView& scrollView,
                                                bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    // Dialogue (PayDialogue).
    void resultSuccess(const std::optional<std::string>& text, const std::string& url) override;
    void resultFaile(const net::Error& error, const std::string& url) override;
    void unionpayResult(const std::optional<std::string>& result) override;
    void freshInitDate();
    // 0, 1 or 2 from the local check of the Alipay client app's return; -1 while the pay
    // server checks it (its code follows through the checkResult report).
    int checkAlipayResult(const std::string& url);
    void clearData();
    void gobackAction();
    void requestNotBuilt();
    // Keyboard (PageKeyboard).
    void keyboardWillShow(const ns::Notification& notification);
    void keyboardWillHide(const ns::Notification& notification);
    // The busy overlay: its fade, then shown or hidden.
    void showWaitProgress();
    void hideWaitProgress();

    BottomViewLayout& layout() { return *layout_; }
    PrepaidCardForm& cardForm() { return *cardForm_; }

    // Keeps the tag of the card field about to be edited in clickFieldTag.
    bool textFieldShouldBeginEditing(ui::TextField& field) override;

    // Fixed subviews, in the order they are added.
    const std::shared_ptr<ui::ScrollView>& background() const { return background_; }
    const std::shared_ptr<ui::ImageView>& topBackgroundImgView() const {
        return topBackgroundImgView_;
    }
    const std::shared_ptr<ui::Label>& gameNameTitle() const { return gameNameTitle_; }
    const std::shared_ptr<ui::Label>& propNameTitle() const { return propNameTitle_; }
    const std::shared_ptr<ui::Label>& payNameTitle() const { return payNameTitle_; }
    const std::shared_ptr<ui::Label>& gameName() const { return gameName_; }
    const std::shared_ptr<ui::Label>& propName() const { return propName_; }
    const std::shared_ptr<ui::Label>& payName() const { return payName_; }
    const std::shared_ptr<ui::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<ui::ImageView>& payModeBackground() const { return payModeBackground_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<CustomPageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::ImageView>& payModeTitleBg() const { return payModeTitleBg_; }
    const std::shared_ptr<ui::Label>& payModeTitle() const { return payModeTitle_; }
    const std::shared_ptr<ui::View>& cardInfoView() const { return cardInfoView_; }
    const std::shared_ptr<ui::Label>& userNametitle() const { return userNametitle_; }
    const std::shared_ptr<ui::Label>& userNameTip() const { return userNameTip_; }
    const std::shared_ptr<CustomTextFieldEx>& userNameField() const { return userNameField_; }
    const std::shared_ptr<ui::Label>& passwordtitle() const { return passwordtitle_; }
    const std::shared_ptr<ui::Label>& passwordTip() const { return passwordTip_; }
    const std::shared_ptr<CustomTextFieldEx>& passwordField() const { return passwordField_; }
    const std::shared_ptr<ui::Label>& remarkLabel() const { return remarkLabel_; }
    const std::shared_ptr<ui::Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<ui::Label>& selectMoneyTitle() const { return selectMoneyTitle_; }
    const std::shared_ptr<ui::View>& selectMoneyBackground() const {
        return selectMoneyBackground_;
    }
    const std::shared_ptr<ui::View>& selectMoneyView() const { return selectMoneyView_; }
    const std::shared_ptr<ui::Button>& showMoreMoneyBtn() const { return showMoreMoneyBtn_; }
    const std::shared_ptr<StateView>& stateView() const { return stateView_; }
    const std::shared_ptr<ProgressView>& waitProgress() const { return waitProgress_; }
    const std::shared_ptr<ui::TapGestureRecognizer>& tapGesture() const { return tapGesture_; }

    // State.
    bool isPAD() const { return isPAD_; }
    int kind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    int selectPayMode() const { return selectPayMode_; }
    void setSelectPayMode(int index) { selectPayMode_ = index; }
    // -1: no amount chosen.
    int selectPayMoney() const { return selectPayMoney_; }
    void setSelectPayMoney(int index) { selectPayMoney_ = index; }
    // The scrolling page's content height without a keyboard, in whole points.
    int broadHeight() const { return broadHeight_; }
    void setBroadHeight(int height) { broadHeight_ = height; }
    int clickFieldTag() const { return clickFieldTag_; }
    bool isShowKeyBoard() const { return isShowKeyBoard_; }
    void setIsShowKeyBoard(bool shown) { isShowKeyBoard_ = shown; }

    // The method buttons shown, in method-list order; their tags are indexes into payTypeList.
    std::vector<std::shared_ptr<ui::Button>>& paymentViewArray() { return paymentViewArray_; }
    const std::vector<std::shared_ptr<ui::Button>>& paymentViewArray() const {
        return paymentViewArray_;
    }
    // The amount cells of the chosen card method, in amount order.
    std::vector<std::shared_ptr<ui::ImageView>>& chooseMoneyArray() { return chooseMoneyArray_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& chooseMoneyArray() const {
        return chooseMoneyArray_;
    }
    // The methods of the order answer ("ptype"), one JSON object each.
    std::vector<nlohmann::json>& payTypeList() { return payTypeList_; }
    const std::vector<nlohmann::json>& payTypeList() const { return payTypeList_; }
    // The last request: "des", "urlStr", "info".
    Dictionary& sendInfoMap() { return sendInfoMap_; }
    // The order, then the order answer with the order's "dealseq"; a JSON object.
    nlohmann::json& dataMap() { return dataMap_; }
    const nlohmann::json& dataMap() const { return dataMap_; }
    // The answer that carries the card network's order.
    nlohmann::json& unionpayMap() { return unionpayMap_; }

    const std::shared_ptr<ServiceRequest>& service() const { return service_; }
    const std::shared_ptr<PayType>& payType() const { return payType_; }
    // "appScheme": the scheme by which the Alipay client app returns to the application.
    Dictionary& appSchemeMap() { return appSchemeMap_; }

    // Wiring from the facade.
    std::shared_ptr<ZE_PaySDK> sdk() const { return sdk_.lock(); }
    void setSdk(std::weak_ptr<ZE_PaySDK> sdk) { sdk_ = std::move(sdk); }
    std::shared_ptr<ui::ViewController> viewCtrl() const { return viewCtrl_.lock(); }
    void setViewController(std::weak_ptr<ui::ViewController> controller) {
        viewCtrl_ = std::move(controller);
    }

    // What the page reports to the facade; a report that is not set is skipped. The facade's
    // functions hold the facade weakly.
    struct Reports {
        std::function<void()> ishowTopView;
        std::function<void(const nlohmann::json& code)> checkResult;
        std::function<void(const std::string& hidden)> isShowGoBackBtn;
        std::function<void()> selectUnionpay;
        std::function<void(const Dictionary& result)> unionpayResult;
        std::function<void()> userPayCardSuccess;
        std::function<void()> userDoAlipaywap;
    };
    Reports reports;

private:
    void buildOrderSummary();
    void buildPayTypeArea();
    void buildCardForm();
    void buildMoneyArea();
    void buildOverlays(const AppSettings& settings);
    // Delegates, actions and observers, which need the page's shared pointer.
    void wire();
    // The card form's buttons; the keyboard's tap.
    void wireRoles();

    // Roles.
    std::unique_ptr<BottomViewLayout> layout_;
    std::unique_ptr<PaymentMethodGrid> methodGrid_;
    std::unique_ptr<PrepaidCardForm> cardForm_;
    std::unique_ptr<PageActions> actions_;
    std::unique_ptr<PayDialogue> dialogue_;
    std::unique_ptr<PageKeyboard> keyboard_;

    const bool isPAD_;
    int kind_ = 0;
    int selectPayMode_ = 0;
    int selectPayMoney_ = -1;
    int broadHeight_ = 0;
    int clickFieldTag_ = 0;
    bool isShowKeyBoard_ = false;
    std::vector<std::shared_ptr<ui::Button>> paymentViewArray_;
    std::vector<std::shared_ptr<ui::ImageView>> chooseMoneyArray_;
    std::vector<nlohmann::json> payTypeList_;
    Dictionary sendInfoMap_;
    nlohmann::json dataMap_ = nlohmann::json::object();
    nlohmann::json unionpayMap_ = nlohmann::json::object();
    Dictionary appSchemeMap_;
    std::shared_ptr<ServiceRequest> service_;
    std::shared_ptr<PayType> payType_;
    std::weak_ptr<ZE_PaySDK> sdk_;
    std::weak_ptr<ui::ViewController> viewCtrl_;

    std::shared_ptr<ui::ScrollView> background_;
    std::shared_ptr<ui::ImageView> topBackgroundImgView_;
    std::shared_ptr<ui::Label> gameNameTitle_;
    std::shared_ptr<ui::Label> propNameTitle_;
    std::shared_ptr<ui::Label> payNameTitle_;
    std::shared_ptr<ui::Label> gameName_;
    std::shared_ptr<ui::Label> propName_;
    std::shared_ptr<ui::Label> payName_;
    std::shared_ptr<ui::Label> unitLabel_;
    std::shared_ptr<ui::ImageView> payModeBackground_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<CustomPageControl> pageControl_;
    std::shared_ptr<ui::ImageView> payModeTitleBg_;
    std::shared_ptr<ui::Label> payModeTitle_;
    std::shared_ptr<ui::View> cardInfoView_;
    std::shared_ptr<ui::Label> userNametitle_;
    std::shared_ptr<ui::Label> userNameTip_;
    std::shared_ptr<CustomTextFieldEx> userNameField_;
    std::shared_ptr<ui::Label> passwordtitle_;
    std::shared_ptr<ui::Label> passwordTip_;
    std::shared_ptr<CustomTextFieldEx> passwordField_;
    std::shared_ptr<ui::Label> remarkLabel_;
    std::shared_ptr<ui::Button> submitBtn_;
    std::shared_ptr<ui::Label> selectMoneyTitle_;
    std::shared_ptr<ui::View> selectMoneyBackground_;
    std::shared_ptr<ui::View> selectMoneyView_;
    std::shared_ptr<ui::Button> showMoreMoneyBtn_;
    std::shared_ptr<StateView> stateView_;
    std::shared_ptr<ProgressView> waitProgress_;
    std::shared_ptr<ui::TapGestureRecognizer> tapGesture_;
    ns::ObserverToken webLoadObserver_;
};
