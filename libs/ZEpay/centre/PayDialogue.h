#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "libs/ZEpay/centre/PayAnswer.h"
#include "platform/net/Error.h"
#include "settings/AppSettings.h"

class BottomView;

// The payment centre page's dialogue with the pay server, one order at a time. Every answer and
// failure arrives here under its request's tag (the endpoint address) and decides what the page
// shows next: the status panel's views, the busy overlay, the order's methods, the hand-off to
// the Alipay client app, the web cashier or the card network, and the reports to the facade.
// Here too: the check of an Alipay client result (locally or by the pay server, as the last
// "alipaysafe" answer said), the card network's result, the refresh link's resend and the reset
// between orders.
//
// Every failure leaves the busy overlay hidden. A new order starts from a clean page and stops
// the requests of the one before whose answers fill the page, so a late answer never lands
// under the new order; a server check of an Alipay result goes on, its code is the facade's. Held by the
// page it serves, by reference. Main thread only.
class PayDialogue {
public:
    enum class Endpoint { Order, Method, PrepaidCard, AlipayCheck, Unknown };

    // What the card network's result text says: "1" paid, "-1" not; its description.
    struct CardResult {
        std::string code;
        std::string resultStr;
        // The text of "cupsRespCode", when the result holds one.
        std::optional<std::string> respCode;
    };

    static constexpr const char* kUnreadableAnswer = "服务器传输数据异常";
    static constexpr const char* kTokenMismatch = "token 错误";
    static constexpr const char* kNoCardResult = "订单错误";
    // The code that sends the player back to the form or the methods.
    static constexpr int kRetryCode = 1013;
    // The answer to an Alipay result that the pay server is checking.
    static constexpr int kCheckPending = -1;
    // What the facade hears when the pay server could not check an Alipay result.
    static constexpr const char* kCheckFailed = "2";

    // Paid only when "cupsRespCode" is there, all digits and 0.
    static CardResult readCardResult(const std::optional<std::string>& text);
    // The text between the first opening and the first closing marker of the element; nothing
    // when either is missing or the closing one comes first.
    static std::optional<std::string> elementText(std::string_view text, std::string_view name);

    PayDialogue(BottomView& page, AppSettings settings)
        : page_(page), settings_(std::move(settings)) {}

    Endpoint endpointOf(std::string_view tag) const;

    void resultSuccess(const std::optional<std::string>& body, const std::string& tag);
    void resultFaile(const net::Error& error, const std::string& tag);
    // The refresh link: the last request again, byte for byte.
    void freshInitDate();
    // 0, 1 or 2 from the local check; -1 once the pay server's check has been sent.
    int checkAlipayResult(const std::string& url);
    void unionpayResult(const std::optional<std::string>& text);
    // Empties the page after an order has ended.
    void clearData();
    // Before a new order: the previous one's requests stop and its traces go.
    void startNewOrder();
    void gobackAction();
    // A request of the order could not be built from what the pay server sent: shown as an
    // answer the page cannot use, so the player is not left tapping a button that sends nothing.
    void requestNotBuilt();

private:
    void showEmptyOrderCashier();
    enum class FailureView { Plain, PrepaidCard };
    void showFailure(const nlohmann::json& code, FailureView view = FailureView::Plain);
    // False (after showing the mismatch) when the dialogue has a token the answer does not match.
    bool tokenMatches(const PayAnswer& answer);
    void takeOrderAnswer(const PayAnswer& answer);
    void takeMethodAnswer(const PayAnswer& answer);
    void reportCheckResult(const nlohmann::json& code);
    void reportCheckFailedLater();
    // Everything of the order but the status panel's web view.
    void forgetOrder();

    BottomView& page_;
    const AppSettings settings_;
};
