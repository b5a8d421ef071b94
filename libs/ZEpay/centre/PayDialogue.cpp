#include "libs/ZEpay/centre/PayDialogue.h"

#include <algorithm>
#include <cctype>

#include "libs/ZEpay/DESUtils.h"
#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/PayType.h"
#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextField.h"

namespace {

constexpr const char* kPaid = "1";
constexpr const char* kNotPaid = "-1";

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The order's entries as the web cashier's address takes them.
BottomView::Dictionary textsOf(const nlohmann::json& object) {
    BottomView::Dictionary texts;
    for (const auto& [key, value] : object.items()) texts[key] = ns::Value::description(value);
    return texts;
}

std::string textFor(const nlohmann::json& object, std::string_view key) {
    return ns::Value::stringForKey(object, key).value_or("");
}

}  // namespace

std::optional<std::string> PayDialogue::elementText(std::string_view text, std::string_view name) {
    const std::string opening = "<" + std::string(name) + ">";
    const std::string closing = "</" + std::string(name) + ">";
    const auto open = text.find(opening);
    const auto close = text.find(closing);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    const auto start = open + opening.size();
    if (close < start) return std::nullopt;
    return std::string(text.substr(start, close - start));
}

PayDialogue::CardResult PayDialogue::readCardResult(const std::optional<std::string>& text) {
    CardResult result{kNotPaid, "", std::nullopt};
    if (!text || text->empty()) return result;
    result.respCode = elementText(*text, "cupsRespCode");
    if (result.respCode && allDigits(*result.respCode) &&
        std::all_of(result.respCode->begin(), result.respCode->end(),
                    [](char c) { return c == '0'; })) {
        result.code = kPaid;
    }
    result.resultStr = elementText(*text, "respDesc").value_or("");
    return result;
}

PayDialogue::Endpoint PayDialogue::endpointOf(std::string_view tag) const {
    const struct {
        const char* name;
        Endpoint endpoint;
    } endpoints[] = {{"sdkps", Endpoint::Order},
                     {"sdkmd", Endpoint::Method},
                     {"sdkmpd", Endpoint::PrepaidCard},
                     {"sdkvd", Endpoint::AlipayCheck}};
    for (const auto& entry : endpoints) {
        if (tag == PayEnvelope::endpointAddress(entry.name, settings_)) return entry.endpoint;
    }
    return Endpoint::Unknown;
}

void PayDialogue::resultSuccess(const std::optional<std::string>& body, const std::string& tag) {
    const Endpoint endpoint = endpointOf(tag);
    if (endpoint == Endpoint::Unknown) {
        ns::log("pay: an answer under an unknown tag is ignored");
        return;
    }
    page_.stateView()->stopWaited();
    if (endpoint == Endpoint::Order && body && body->empty()) {
        showEmptyOrderCashier();
        return;
    }
    const auto answer = PayAnswer::parse(body);
    if (!answer) {
        showFailure(kUnreadableAnswer);
        if (endpoint == Endpoint::AlipayCheck) reportCheckResult(kCheckFailed);
        return;
    }
    // The web cashier keeps the overlay until its page has loaded.
    if (answer->paytype != "alipaywap") page_.hideWaitProgress();

    if (endpoint == Endpoint::AlipayCheck) {
        if (tokenMatches(*answer)) {
            reportCheckResult(answer->code);
        } else {
            reportCheckResult(kCheckFailed);
        }
        return;
    }
    if (answer->codeValue != 0) {
        showFailure(answer->code, endpoint == Endpoint::PrepaidCard ? FailureView::PrepaidCard
                                                                     : FailureView::Plain);
        if (endpoint != Endpoint::Order && answer->codeValue == kRetryCode) {
            if (page_.reports.isShowGoBackBtn) page_.reports.isShowGoBackBtn("0");
        }
        return;
    }
    page_.showStateView(false);
    if (page_.reports.isShowGoBackBtn) page_.reports.isShowGoBackBtn("1");
    if (endpoint == Endpoint::Order) {
        takeOrderAnswer(*answer);
    } else if (tokenMatches(*answer)) {
        takeMethodAnswer(*answer);
    }
}

void PayDialogue::showEmptyOrderCashier() {
    if (page_.reports.ishowTopView) page_.reports.ishowTopView();
    page_.stateView()->showWebView(
        DESUtils::getPay(textsOf(page_.dataMap()), settings_.payServerBaseAddress),
        StateView::WebViewKind::Windowed);
    page_.showStateView(true);
    page_.hideWaitProgress();
}

void PayDialogue::showFailure(const nlohmann::json& code, FailureView view) {
    if (view == FailureView::PrepaidCard) {
        page_.stateView()->showCardFailed(code);
    } else {
        page_.stateView()->showFailed(code);
    }
    page_.showStateView(true);
    page_.hideWaitProgress();
}

bool PayDialogue::tokenMatches(const PayAnswer& answer) {
    const auto token = ns::Value::stringForKey(page_.dataMap(), "token");
    if (!token || answer.token == token) return true;
    showFailure(kTokenMismatch);
    return false;
}

void PayDialogue::takeOrderAnswer(const PayAnswer& answer) {
    const auto dealseq = ns::Value::stringForKey(page_.dataMap(), "dealseq");
    if (!dealseq || dealseq->empty()) return;
    page_.dataMap() = answer.fields;
    page_.dataMap()["dealseq"] = *dealseq;
    page_.gameName()->setText(textFor(answer.fields, "gname"));
    page_.propName()->setText(textFor(answer.fields, "subject"));
    page_.payName()->setText(textFor(answer.fields, "fee"));
    auto& methods = page_.payTypeList();
    methods.clear();
    if (answer.fields.contains("ptype")) {
        for (const auto& method : answer.fields["ptype"]) methods.push_back(method);
    }
    page_.initializePayment();
    page_.pageControl()->setCurrentPage(0);
    page_.layoutSubviews2();
    auto& methodPages = *page_.scrollView();
    methodPages.setContentSize(
        {methodPages.frame().width() * page_.pageControl()->numberOfPages(), 0});
}

void PayDialogue::takeMethodAnswer(const PayAnswer& answer) {
    const std::string respdata = textFor(answer.fields, "respdata");
    if (answer.paytype == "alipaysafe") {
        page_.setKind(ns::Value::intValue(ns::Value::member(answer.fields, "vd")));
        const auto scheme = page_.appSchemeMap().find("appScheme");
        page_.payType()->doAlixPay(respdata,
                                   scheme == page_.appSchemeMap().end() ? "" : scheme->second);
    } else if (answer.paytype == "alipaywap") {
        page_.stateView()->showWebView(respdata, StateView::WebViewKind::FullPanel);
        if (page_.reports.userDoAlipaywap) page_.reports.userDoAlipaywap();
    } else if (answer.paytype == "unionpay") {
        page_.unionpayMap() = answer.fields;
        if (page_.reports.selectUnionpay) page_.reports.selectUnionpay();
    } else {
        page_.showStateView(true);
        page_.stateView()->showSubmitSuccess();
        if (page_.reports.userPayCardSuccess) page_.reports.userPayCardSuccess();
    }
}

void PayDialogue::reportCheckResult(const nlohmann::json& code) {
    if (page_.reports.checkResult) page_.reports.checkResult(code);
}

void PayDialogue::resultFaile(const net::Error&, const std::string& tag) {
    const Endpoint endpoint = endpointOf(tag);
    if (endpoint == Endpoint::Unknown) {
        ns::log("pay: a failure under an unknown tag is ignored");
        return;
    }
    if (endpoint == Endpoint::AlipayCheck) {
        reportCheckResult(kCheckFailed);
        return;
    }
    page_.hideWaitProgress();
    page_.stateView()->showNotFind();
    page_.showStateView(true);
}

void PayDialogue::freshInitDate() {
    const auto& sent = page_.sendInfoMap();
    const auto body = sent.find("des");
    const auto address = sent.find("urlStr");
    const auto tag = sent.find("info");
    if (body == sent.end() || address == sent.end() || tag == sent.end()) {
        ns::log("pay: nothing to send again");
        return;
    }
    page_.showStateView(true);
    page_.stateView()->showWaited();
    // Copies: sending records the request anew.
    page_.sendData(std::string(body->second), std::string(address->second),
                   std::string(tag->second));
}

int PayDialogue::checkAlipayResult(const std::string& url) {
    if (page_.kind() == 0) return page_.payType()->localCheckAlipayResult(url);
    const auto envelope =
        PayEnvelope::forAlipayCheck(ns::Value::stringForKey(page_.dataMap(), "token"),
                                    page_.payType()->serverCheckAlipayResult(url), settings_);
    if (envelope) {
        page_.sendData(envelope->body, envelope->urlAddress, envelope->tag);
    } else {
        reportCheckFailedLater();  // the envelope logged why
    }
    return kCheckPending;
}

// As a failed check would: after the pending answer has been taken.
void PayDialogue::reportCheckFailedLater() {
    ns::RunLoop::main().dispatchAsync(page_.weak_from_this(),
                                      [this] { reportCheckResult(kCheckFailed); });
}

void PayDialogue::unionpayResult(const std::optional<std::string>& text) {
    page_.hideWaitProgress();
    const CardResult result = readCardResult(text);
    if (result.code == kPaid) {
        page_.stateView()->showSuccess();
    } else {
        page_.stateView()->showFailed(result.respCode.value_or(kNoCardResult));
    }
    page_.showStateView(true);
    if (page_.reports.unionpayResult) {
        page_.reports.unionpayResult({{"dealseq", textFor(page_.dataMap(), "dealseq")},
                                      {"code", result.code},
                                      {"resultStr", result.resultStr}});
    }
}

void PayDialogue::clearData() {
    forgetOrder();
    page_.stateView()->clearView();
}

void PayDialogue::startNewOrder() {
    forgetOrder();
    if (!page_.waitProgress()->isHidden()) page_.hideWaitProgress();
    // The new order's methods are at the top of the page, wherever the last order left it.
    page_.background()->setContentOffset({0, 0});
}

void PayDialogue::forgetOrder() {
    // A server check of an Alipay result fills no page: its answer goes to the facade only.
    page_.service()->stopRequestsExcept(PayEnvelope::endpointAddress("sdkvd", settings_));
    page_.cancelPayDoing();
    page_.cardInfoView()->setHidden(true);
    page_.selectMoneyTitle()->setHidden(true);
    page_.selectMoneyBackground()->setHidden(true);
    page_.userNameField()->textField()->setText("");
    page_.passwordField()->textField()->setText("");
    for (const auto& label : {page_.gameName(), page_.propName(), page_.payName()}) {
        label->setText("");
    }
    page_.setSelectPayMode(0);
    page_.setSelectPayMoney(-1);
    page_.stateView()->infoMap().clear();
    page_.paymentViewArray().clear();
    page_.chooseMoneyArray().clear();
    page_.payTypeList().clear();
    page_.unionpayMap() = nlohmann::json::object();
    page_.dataMap() = nlohmann::json::object();
    page_.sendInfoMap().clear();
    page_.removeTextFieldResponder();
}

void PayDialogue::requestNotBuilt() {
    showFailure(kUnreadableAnswer);
}

void PayDialogue::gobackAction() {
    page_.showStateView(false);
}
