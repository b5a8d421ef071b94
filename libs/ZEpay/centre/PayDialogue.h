#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/ZEpay/PayDelegate.h"
#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/ServiceRequestDelegate.h"
#include "libs/ZEpay/centre/PayAnswer.h"
#include "libs/ZEpay/centre/PayScreen.h"
#include "platform/foundation/RunLoop.h"
#include "settings/AppSettings.h"

class PayType;
class ServiceRequest;

// The payment centre's dialogue with the pay server, one order at a time: the order's data, the
// requests and their answers. Every answer and failure arrives under its request's tag (the
// endpoint address) and decides what the page shows next (through PayScreen: the status panel,
// the busy overlay, the methods, the card network's screen), what the payment-method adapter
// opens (the Alipay client app, the card network's screen) and what the facade hears (Reports).
// Here too: the check of an Alipay client result (locally or by the pay server, as the last
// "alipaysafe" answer said), the card network's result, the refresh link's resend and the
// reset between orders.
//
// Every failure leaves the busy overlay hidden. The reset between orders stops the requests
// whose answers fill the page, so a late answer never lands under the next order; a server
// check of an Alipay result goes on and answers to itself (AlipayServerCheck): its code is the
// facade's, judged by the token of its own order.
//
// Owned by the page, which outlives it and which it shows through; the pay client and the
// adapter are its own, with the dialogue as their delegate. Main thread only.
class PayDialogue : public ServiceRequestDelegate,
                    public PayDelegate,
                    public std::enable_shared_from_this<PayDialogue> {
    struct Key {};

public:
    using Dictionary = std::map<std::string, std::string>;
    enum class Endpoint { Order, Method, PrepaidCard, AlipayCheck, Unknown };
    // What a chosen method leads to: a method request sent, or the prepaid-card form.
    enum class Choice { Requested, PrepaidCard, Unknown };

    // What the card network's result text says: "1" paid, "-1" not; its description.
    struct CardResult {
        std::string code;
        std::string resultStr;
        // The text of "cupsRespCode", when the result holds one.
        std::optional<std::string> respCode;
    };

    // What the dialogue reports to the facade; a report that is not set is skipped. The
    // facade's functions hold the facade weakly.
    struct Reports {
        std::function<void()> ishowTopView;
        std::function<void(const nlohmann::json& code)> checkResult;
        std::function<void(const std::string& hidden)> isShowGoBackBtn;
        std::function<void()> selectUnionpay;
        std::function<void(const Dictionary& result)> unionpayResult;
        std::function<void()> userPayCardSuccess;
        std::function<void()> userDoAlipaywap;
    };

    static constexpr const char* kUnreadableAnswer = "服务器传输数据异常";
    static constexpr const char* kTokenMismatch = "token 错误";
    static constexpr const char* kNoCardResult = "订单错误";
    // The code that sends the player back to the form or the methods.
    static constexpr int kRetryCode = 1013;
    // The answer to an Alipay result that the pay server is checking.
    static constexpr int kCheckPending = -1;
    // How long the player is away in the Alipay client app before the pay-doing panel shows.
    static constexpr double kPayDoingDelay = 1.0;
    // The address that answers only while the Alipay client app is installed.
    static constexpr const char* kAlipayClientProbe = "safepay://alipayclient/";

    // Paid only when "cupsRespCode" is there, all digits and 0.
    static CardResult readCardResult(const std::optional<std::string>& text);
    // The text between the first opening and the first closing marker of the element; nothing
    // when either is missing or the closing one comes first.
    static std::optional<std::string> elementText(std::string_view text, std::string_view name);
    // The pay type a method request carries for a method code: the client app's "alipaysafe"
    // for "alipaywap", any other code as it is.
    static std::string methodPayType(std::string_view code);

    // `screen` outlives the dialogue; requests go out through `service`.
    static std::shared_ptr<PayDialogue> create(PayScreen& screen, const AppSettings& settings,
                                               std::shared_ptr<ServiceRequest> service);
    PayDialogue(Key, PayScreen& screen, const AppSettings& settings,
                std::shared_ptr<ServiceRequest> service);
    ~PayDialogue() override;

    Endpoint endpointOf(std::string_view tag) const;

    // The order goes to the pay server ("sdkps").
    void getPayInfo(const Dictionary& order);
    // Keeps the request for the refresh link and sends it.
    void sendData(const std::string& body, const std::string& urlStr, const std::string& info);
    // The player chose the method at this index of the order answer: Alipay and the card
    // network send their method request; any other method is a prepaid card.
    Choice requestMethod(int methodIndex);
    // "sdkmd" for the method at this index ("alipaywap" asks for the client app's order).
    void doAlipaySafe(int methodIndex);
    // "sdkmpd" with the card, for the card method of this code.
    void submitCard(const std::string& code, const PayEnvelope::Card& card);
    // Pushes the card network's screen with the order of its method answer.
    void doUnionpay();

    void resultSuccess(const std::optional<std::string>& body, const std::string& tag) override;
    void resultFaile(const net::Error& error, const std::string& tag) override;
    void doPayAction() override;
    // "sdkmd" for the web cashier.
    void openUrlInWebView() override;
    void unionpayResult(const std::optional<std::string>& text) override;
    // The refresh link: the last request again, byte for byte.
    void freshInitDate();
    // 0, 1 or 2 from the local check; -1 once the pay server's check has been sent, whose
    // code follows through reports.checkResult.
    int checkAlipayResult(const std::string& url);
    // The order has ended: its page-filling requests stop and its data goes. How Alipay results
    // are checked stays.
    void clearData();

    // The method at this index of the order answer; nothing past its end.
    const nlohmann::json* method(int methodIndex) const;

    // The order, then the order answer with the order's "dealseq"; a JSON object.
    nlohmann::json& dataMap() { return dataMap_; }
    const nlohmann::json& dataMap() const { return dataMap_; }
    // The methods of the order answer ("ptype"), one JSON object each.
    std::vector<nlohmann::json>& payTypeList() { return payTypeList_; }
    const std::vector<nlohmann::json>& payTypeList() const { return payTypeList_; }
    // The answer that carries the card network's order.
    nlohmann::json& unionpayMap() { return unionpayMap_; }
    // The last request: "des", "urlStr", "info".
    Dictionary& sendInfoMap() { return sendInfoMap_; }
    // 0: Alipay client results are checked here; any other value: by the pay server.
    int kind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    // "appScheme": the scheme by which the Alipay client app returns to the application.
    Dictionary& appSchemeMap() { return appSchemeMap_; }
    const std::shared_ptr<ServiceRequest>& service() const { return service_; }
    const std::shared_ptr<PayType>& payType() const { return payType_; }

    Reports reports;

private:
    // The answers of the order, its methods and its card; not a server check's.
    static bool fillsThePage(Endpoint endpoint);
    void showEmptyOrderCashier();
    enum class FailureView { Plain, PrepaidCard };
    void showFailure(const nlohmann::json& code, FailureView view = FailureView::Plain);
    // False (after showing the mismatch) when the dialogue has a token the answer does not match.
    bool tokenMatches(const PayAnswer& answer);
    void takeOrderAnswer(const PayAnswer& answer);
    void takeMethodAnswer(const PayAnswer& answer);
    void reportCheckResult(const nlohmann::json& code);
    void reportCheckFailedLater();
    void sendMethodRequest(std::string_view paytype);
    // A request of the order could not be built (from the order or from what the pay server
    // sent): shown as an answer the page cannot use, so the player is not left waiting or
    // tapping a button that sends nothing.
    void refuseUnbuiltRequest();
    std::optional<std::string> token() const;

    PayScreen& screen_;
    const AppSettings settings_;
    int kind_ = 0;
    nlohmann::json dataMap_ = nlohmann::json::object();
    std::vector<nlohmann::json> payTypeList_;
    nlohmann::json unionpayMap_ = nlohmann::json::object();
    Dictionary sendInfoMap_;
    Dictionary appSchemeMap_;
    std::shared_ptr<ServiceRequest> service_;
    std::shared_ptr<PayType> payType_;
    ns::ScopedTimer payDoingTimer_;
};
