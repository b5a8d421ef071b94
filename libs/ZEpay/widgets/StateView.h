#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

struct AppSettings;
class SuccessVIew;

// The payment centre's status panel, laid over the page at the page's size. It shows one state
// at a time (waiting, success, card order submitted, failure, card failure, network error with
// a refresh link, the pay-doing choice, or a cashier page in its own web view); the state shown
// is whatever the last show operation set. The panel never calls the page: the player's taps
// and the web view's results leave it as notifications that name the panel as their sender,
// each observed by the page or the facade that holds this panel:
//
//   "ze_close_nf"         the web view's close button was tapped
//   "fresh_request_data"  the refresh link was tapped
//   "alipay_doing"        a pay-doing button was tapped; object: a copy of infoMap, so the page
//                         may empty its own dictionary while the receiver still reads it
//   "web_load"            the web view finished a page, or failed one for good
//
// The web view loads only http and https addresses, and only https when the pay server is
// reached over https. The panel owns every part it shows and is the web view's delegate.
// Main thread only.
class StateView : public ui::View, public web::WebViewDelegate {
public:
    using Dictionary = std::map<std::string, std::string>;

    // The web cashier of Alipay fills the panel; the pay server's own cashier page sits in a
    // window with a close button.
    enum class WebViewKind { FullPanel = 0, Windowed = 1 };

    static constexpr const char* kCloseNotification = "ze_close_nf";
    static constexpr const char* kRefreshNotification = "fresh_request_data";
    static constexpr const char* kPayDoingNotification = "alipay_doing";
    static constexpr const char* kWebLoadNotification = "web_load";
    // The web engine's "resource unavailable".
    static constexpr int kResourceUnavailableError = -1008;

    static std::shared_ptr<StateView> create(const AppSettings& settings);

    // Whether the web view may load the address: http or https, only https when the pay
    // server's base address is https. Anything that does not parse as a URL is refused.
    static bool allowsAddress(std::string_view address, std::string_view payServerBaseAddress);

    void layoutSubviews() override;

    void closeBtnAction();
    void clickFreshBtn();
    // "select" becomes "success" for the button tagged 2 and "fail" for any other.
    void payState(const ui::View& button);

    void showSuccess();
    void showSubmitSuccess();
    // A code or a message, number or text, shown after "错误代码:".
    void showFailed(const nlohmann::json& code);
    // The pay server's result code of a prepaid-card order, number or text.
    void showCardFailed(const nlohmann::json& code);
    void showWaited();
    void stopWaited();
    void showNotFind();
    void payDoing();
    // Hides every part (no layout pass), blanks the web view and forgets its address.
    void clearView();
    // Loads the address into the web view, which stays hidden until the page has loaded; the
    // other parts keep their visibility.
    void showWebView(const std::string& address, WebViewKind kind);

    bool webViewShouldStartLoadWithRequest(web::WebView& webView, const std::string& url,
                                           web::NavigationType type) override;
    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void webViewDidFailLoadWithError(web::WebView& webView, int errorCode) override;

    // The page writes "dealseq" here before a payment and empties it when it clears itself.
    Dictionary& infoMap() { return infoMap_; }
    const Dictionary& infoMap() const { return infoMap_; }
    void setInfoMap(Dictionary infoMap) { infoMap_ = std::move(infoMap); }

    const Dictionary& urlMap() const { return urlMap_; }
    bool isAlipaywap() const { return isAlipaywap_; }

    const std::shared_ptr<ui::ImageView>& stateBg() const { return stateBg_; }
    const std::shared_ptr<ui::ImageView>& image() const { return image_; }
    const std::shared_ptr<ui::Label>& oneLineLabel() const { return oneLineLabel_; }
    const std::shared_ptr<ui::Label>& errorLabel() const { return errorLabel_; }
    const std::shared_ptr<ui::Label>& freshLeftLabel() const { return freshLeftLabel_; }
    const std::shared_ptr<ui::Button>& freshBtn() const { return freshBtn_; }
    const std::shared_ptr<ui::View>& freshBtnDownArrow() const { return freshBtnDownArrow_; }
    const std::shared_ptr<ui::Label>& freshRightLabel() const { return freshRightLabel_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& loadind() const { return loadind_; }
    const std::shared_ptr<web::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::View>& payDoingView() const { return payDoingView_; }
    const std::shared_ptr<ui::Label>& payDoingUpLabel() const { return payDoingUpLabel_; }
    const std::shared_ptr<ui::Label>& payDoingDownLabel() const { return payDoingDownLabel_; }
    const std::shared_ptr<ui::Button>& paySuccessBtn() const { return paySuccessBtn_; }
    const std::shared_ptr<ui::Button>& payFailedBtn() const { return payFailedBtn_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<SuccessVIew>& suc() const { return suc_; }

private:
    enum class TabletBackground { ByDevice, Unchanged, Hidden };
    // What a show operation leaves visible; the close button is not part of it.
    struct Visibility {
        bool picture = false;
        bool headline = false;
        bool errorLine = false;
        bool refreshRow = false;
        bool spinner = false;
        bool webView = false;
        bool payDoing = false;
        bool cardPanel = false;
        TabletBackground tabletBackground = TabletBackground::ByDevice;
    };

    StateView(std::string payServerBaseAddress, std::string payServerPageAddress);
    void build();
    void buildRefreshRow();
    void buildPayDoingGroup();

    void applyVisibility(const Visibility& visibility);
    void setRefreshRowHidden(bool hidden);
    void showFailure(std::string errorLine);
    void showFinalWebFailure();
    void post(const char* name);

    void placeWebView(ui::Size b);
    ui::Rect placePicture(ui::Size b);
    void placeRefreshRow(ui::Size b);
    void placePayDoingGroup(ui::Size b);

    const std::string payServerBaseAddress_;
    // Pages of the pay server itself keep their own viewport.
    const std::string payServerPageAddress_;

    std::shared_ptr<ui::ImageView> stateBg_;
    std::shared_ptr<ui::ImageView> image_;
    std::shared_ptr<ui::Label> oneLineLabel_;
    std::shared_ptr<ui::Label> errorLabel_;
    std::shared_ptr<ui::Label> freshLeftLabel_;
    std::shared_ptr<ui::Button> freshBtn_;
    std::shared_ptr<ui::View> freshBtnDownArrow_;
    std::shared_ptr<ui::Label> freshRightLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> loadind_;
    std::shared_ptr<web::WebView> webView_;
    std::shared_ptr<ui::View> payDoingView_;
    std::shared_ptr<ui::Label> payDoingUpLabel_;
    std::shared_ptr<ui::Label> payDoingDownLabel_;
    std::shared_ptr<ui::Button> paySuccessBtn_;
    std::shared_ptr<ui::Button> payFailedBtn_;
    std::shared_ptr<ui::Button> closeBtn_;
    bool isPAD_ = false;
    // "uurl": the last address shown, until it is retried once or the panel is cleared.
    Dictionary urlMap_;
    std::shared_ptr<SuccessVIew> suc_;
    // A finished Alipay page lets the next load failure pass silently, once.
    bool isAlipaywap_ = false;
    Dictionary infoMap_;
};
