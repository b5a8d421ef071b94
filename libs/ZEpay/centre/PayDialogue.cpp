/*
 * Runs one payment dialogue between the pay screen and the pay service. It sends order, method and
 * prepaid-card requests, sorts each answer by the endpoint address it came back with, and drives
 * the screen's overlay, status panel and cashier from the result. dataMap_ holds the order and
 * later the order answer with the order's deal sequence kept, and its token feeds every later
 * request and the token check. The dialogue must be built through create, which registers the
 * shared object as the delegate of both the service and the pay type; the destructor unregisters
 * it. clearData ends an order while letting an Alipay server check run on.
 */
#include "libs/ZEpay/centre/PayDialogue.h"

#include <algorithm>
#include <cctype>

#include "libs/ZEpay/DESUtils.h"
#include "libs/ZEpay/PayType.h"
#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/AlipayServerCheck.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"

namespace {

constexpr const char* kPaid = "1";
constexpr const char* kNotPaid = "-1";

// An empty text is not digits, so a missing response code never counts as paid.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The order's entries as the web cashier's address takes them.
PayDialogue::Dictionary textsOf(const nlohmann::json& object) {
    PayDialogue::Dictionary texts;
    // Every value becomes its description text, whatever its JSON type.
    for (const auto& [key, value] : object.items()) texts[key] = ns::Value::description(value);
    return texts;
}

std::string textFor(const nlohmann::json& object, std::string_view key) {
    // A missing entry reads as the empty string.
    return ns::Value::stringForKey(object, key).value_or("");
}

}  // namespace

std::optional<std::string> PayDialogue::elementText(std::string_view text, std::string_view name) {
    const std::string opening = "<" + std::string(name) + ">";
    const std::string closing = "</" + std::string(name) + ">";
    // Finds the first opening tag and the first closing tag. For "<a>x</a>" and name "a", start is
    // 3 and close is 4, giving "x". A closing tag that comes before the opening tag's end gives
    // nothing.
    const auto open = text.find(opening);
    const auto close = text.find(closing);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    const auto start = open + opening.size();
    if (close < start) return std::nullopt;
    return std::string(text.substr(start, close - start));
}

PayDialogue::CardResult PayDialogue::readCardResult(const std::optional<std::string>& text) {
    // Starts unpaid with an empty description, which is what an absent or empty text returns.
    CardResult result{kNotPaid, "", std::nullopt};
    if (!text || text->empty()) return result;
    result.respCode = elementText(*text, "cupsRespCode");
    // Paid only when the response code is one or more digits, all of them zero: "00" pays, "" and
    // "01" do not.
    if (result.respCode && allDigits(*result.respCode) &&
        std::all_of(result.respCode->begin(), result.respCode->end(),
                    [](char c) { return c == '0'; })) {
        result.code = kPaid;
    }
    result.resultStr = elementText(*text, "respDesc").value_or("");
    return result;
}

bool PayDialogue::fillsThePage(Endpoint endpoint) {
    // Alipay checks and unrecognised tags never reach the page.
    return endpoint != Endpoint::AlipayCheck && endpoint != Endpoint::Unknown;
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
        // Each endpoint's full address is built from the settings and compared with the tag; the
        // first match wins.
        if (tag == PayEnvelope::endpointAddress(entry.name, settings_)) return entry.endpoint;
    }
    return Endpoint::Unknown;
}

std::string PayDialogue::methodPayType(std::string_view code) {
    return code == "alipaywap" ? "alipaysafe" : std::string(code);
}

std::shared_ptr<PayDialogue> PayDialogue::create(PayScreen& screen, const AppSettings& settings,
                                                 std::shared_ptr<ServiceRequest> service) {
    auto dialogue = std::make_shared<PayDialogue>(Key{}, screen, settings, std::move(service));
    // The delegates are set after construction because the shared pointer they take does not exist
    // inside the constructor.
    dialogue->service_->setDelegate(dialogue);
    dialogue->payType_->setPayDelegate(dialogue);
    return dialogue;
}

PayDialogue::PayDialogue(Key, PayScreen& screen, const AppSettings& settings,
                         std::shared_ptr<ServiceRequest> service)
    : screen_(screen),
      settings_(settings),
      service_(std::move(service)),
      payType_(PayType::create(settings)) {}

PayDialogue::~PayDialogue() {
    // Clearing both delegates stops either object calling back into this dialogue once it is
    // destroyed.
    service_->setDelegate({});
    payType_->setPayDelegate({});
}

void PayDialogue::getPayInfo(const Dictionary& order) {
    // The order is stored before the envelope is built, so the empty-answer cashier can still read
    // it.
    dataMap_ = nlohmann::json(order);
    const auto envelope = PayEnvelope::forOrder(order, settings_);
    if (!envelope) {
        refuseUnbuiltRequest();  // the envelope logged why
        return;
    }
    sendData(envelope->body, envelope->urlAddress, envelope->tag);
}

void PayDialogue::sendData(const std::string& body, const std::string& urlStr,
                           const std::string& info) {
    // Recorded before sending so freshInitDate can send the same request again.
    sendInfoMap_ = {{"des", body}, {"urlStr", urlStr}, {"info", info}};
    service_->requestService(body, urlStr, info);
}

const nlohmann::json* PayDialogue::method(int methodIndex) const {
    // A negative or out-of-range index gives null rather than reading past the list.
    if (methodIndex < 0 || static_cast<std::size_t>(methodIndex) >= payTypeList_.size()) {
        return nullptr;
    }
    return &payTypeList_[static_cast<std::size_t>(methodIndex)];
}

PayDialogue::Choice PayDialogue::requestMethod(int methodIndex) {
    const auto* chosen = method(methodIndex);
    if (!chosen) return Choice::Unknown;
    const std::string code = textFor(*chosen, "code");
    // The Alipay method goes to the client app when the probe address can be opened, else to the
    // web cashier. "unionpay" also goes through doAlipaySafe, whose pay type is then the code
    // itself. Any other code is left to the prepaid card form.
    if (code == "alipaywap") {
        if (ui::Application::shared().canOpenURL(kAlipayClientProbe)) {
            doAlipaySafe(methodIndex);
        } else {
            openUrlInWebView();
        }
    } else if (code == "unionpay") {
        doAlipaySafe(methodIndex);
    } else {
        return Choice::PrepaidCard;
    }
    return Choice::Requested;
}

void PayDialogue::doAlipaySafe(int methodIndex) {
    const auto* chosen = method(methodIndex);
    // A method whose code is "alipaywap" sends "alipaysafe"; a missing method sends an empty pay
    // type.
    sendMethodRequest(methodPayType(chosen ? textFor(*chosen, "code") : ""));
}

void PayDialogue::openUrlInWebView() {
    sendMethodRequest("alipaywap");
}

std::optional<std::string> PayDialogue::token() const {
    // Empty until the stored order or an order answer brings a token.
    return ns::Value::stringForKey(dataMap_, "token");
}

void PayDialogue::sendMethodRequest(std::string_view paytype) {
    const auto envelope = PayEnvelope::forMethod(token(), paytype, settings_);
    if (!envelope) {
        refuseUnbuiltRequest();  // the envelope logged why
        return;
    }
    sendData(envelope->body, envelope->urlAddress, envelope->tag);
    screen_.showWaitProgress();
}

void PayDialogue::submitCard(const std::string& code, const PayEnvelope::Card& card) {
    const auto envelope = PayEnvelope::forPrepaidCard(token(), code, card, settings_);
    if (!envelope) {
        refuseUnbuiltRequest();  // the envelope logged why
        return;
    }
    sendData(envelope->body, envelope->urlAddress, envelope->tag);
    screen_.showWaitProgress();
}

void PayDialogue::refuseUnbuiltRequest() {
    // An unbuilt request ends the wait and shows the unreadable-answer failure, so the screen does
    // not wait for a request that was never sent.
    screen_.stopWaiting();
    showFailure(kUnreadableAnswer);
}

void PayDialogue::doUnionpay() {
    // The overlay goes up first: a screen that cannot be pushed reports at once, and that
    // report takes the overlay down again.
    screen_.showWaitProgress();
    // Reads respdata from the method answer that takeMethodAnswer kept; before one arrives it is
    // empty.
    payType_->doUnionpay(textFor(unionpayMap_, "respdata"), screen_.cardScreenHost());
}

void PayDialogue::doPayAction() {
    screen_.hideWaitProgress();
    // After one second the status panel shows pay-doing, unless clearData cancels the timer first.
    payDoingTimer_.schedule(kPayDoingDelay,
                            [this] { screen_.showStatus(PayScreen::Status::PayDoing); });
}

void PayDialogue::resultSuccess(const std::optional<std::string>& body, const std::string& tag) {
    const Endpoint endpoint = endpointOf(tag);
    // Checks and unknown tags return before stopWaiting, so the screen's waiting state is left as
    // it was.
    if (!fillsThePage(endpoint)) {
        ns::log("pay: an answer that is not the page's is ignored");
        return;
    }
    screen_.stopWaiting();
    // An order request answered with an empty body, as opposed to no body, opens the web cashier
    // for the whole order instead of failing.
    if (endpoint == Endpoint::Order && body && body->empty()) {
        showEmptyOrderCashier();
        return;
    }
    const auto answer = PayAnswer::parse(body);
    if (!answer) {
        showFailure(kUnreadableAnswer);
        return;
    }
    // The web cashier keeps the overlay until its page has loaded.
    if (answer->paytype != "alipaywap") screen_.hideWaitProgress();

    // A non-zero code shows a failure, on the card panel for a card answer. On a method or card
    // answer, kRetryCode also reports "0" to isShowGoBackBtn.
    if (answer->codeValue != 0) {
        showFailure(answer->code, endpoint == Endpoint::PrepaidCard ? FailureView::PrepaidCard
                                                                     : FailureView::Plain);
        if (endpoint != Endpoint::Order && answer->codeValue == kRetryCode) {
            if (reports.isShowGoBackBtn) reports.isShowGoBackBtn("0");
        }
        return;
    }
    // On success the status panel is hidden and "1" is reported. A method answer is acted on only
    // when its token matches the stored one.
    screen_.showStateView(false);
    if (reports.isShowGoBackBtn) reports.isShowGoBackBtn("1");
    if (endpoint == Endpoint::Order) {
        takeOrderAnswer(*answer);
    } else if (tokenMatches(*answer)) {
        takeMethodAnswer(*answer);
    }
}

void PayDialogue::showEmptyOrderCashier() {
    if (reports.ishowTopView) reports.ishowTopView();
    // The cashier address is built from the stored order's entries as texts and from the pay
    // server's base address.
    screen_.showCashier(DESUtils::getPay(textsOf(dataMap_), settings_.payServerBaseAddress),
                        PayScreen::Cashier::WholeOrder);
    screen_.hideWaitProgress();
}

void PayDialogue::showFailure(const nlohmann::json& code, FailureView view) {
    screen_.showStatus(
        view == FailureView::PrepaidCard ? PayScreen::Status::CardFailed : PayScreen::Status::Failed,
        code);
    screen_.hideWaitProgress();
}

bool PayDialogue::tokenMatches(const PayAnswer& answer) {
    const auto dialogueToken = token();
    // With no stored token any answer passes. Otherwise a missing or different token fails: stored
    // "ab" against answered "ac" shows the mismatch.
    if (!dialogueToken || answer.token == dialogueToken) return true;
    showFailure(kTokenMismatch);
    return false;
}

void PayDialogue::takeOrderAnswer(const PayAnswer& answer) {
    const auto dealseq = ns::Value::stringForKey(dataMap_, "dealseq");
    // An order answer is dropped when no deal sequence, or an empty one, is stored. Otherwise the
    // answer replaces dataMap_, and the stored deal sequence is written back over whatever the
    // answer held.
    if (!dealseq || dealseq->empty()) return;
    dataMap_ = answer.fields;
    dataMap_["dealseq"] = *dealseq;
    payTypeList_.clear();
    if (answer.fields.contains("ptype")) {
        // parse has already checked that "ptype", when present, is an array of objects.
        for (const auto& item : answer.fields["ptype"]) payTypeList_.push_back(item);
    }
    screen_.showMethods(answer.fields, payTypeList_);
}

void PayDialogue::takeMethodAnswer(const PayAnswer& answer) {
    const std::string respdata = textFor(answer.fields, "respdata");
    if (answer.paytype == "alipaysafe") {
        // vd decides how checkAlipayResult checks later: 0 checks locally, any other value asks
        // the server.
        kind_ = ns::Value::intValue(ns::Value::member(answer.fields, "vd"));
        const auto scheme = appSchemeMap_.find("appScheme");
        // An absent app scheme is passed as an empty string.
        payType_->doAlixPay(respdata, scheme == appSchemeMap_.end() ? "" : scheme->second);
    } else if (answer.paytype == "alipaywap") {
        screen_.showCashier(respdata, PayScreen::Cashier::Alipay);
        if (reports.userDoAlipaywap) reports.userDoAlipaywap();
    } else if (answer.paytype == "unionpay") {
        unionpayMap_ = answer.fields;
        if (reports.selectUnionpay) reports.selectUnionpay();
    } else {
        screen_.showStatus(PayScreen::Status::CardSubmitted);
        if (reports.userPayCardSuccess) reports.userPayCardSuccess();
    }
}

void PayDialogue::reportCheckResult(const nlohmann::json& code) {
    if (reports.checkResult) reports.checkResult(code);
}

void PayDialogue::resultFaile(const net::Error&, const std::string& tag) {
    if (!fillsThePage(endpointOf(tag))) {
        ns::log("pay: a failure that is not the page's is ignored");
        return;
    }
    // Only a page endpoint's failure reaches here; it ends the overlay and shows the network
    // error.
    screen_.hideWaitProgress();
    screen_.showStatus(PayScreen::Status::NetworkError);
}

void PayDialogue::freshInitDate() {
    const auto body = sendInfoMap_.find("des");
    const auto address = sendInfoMap_.find("urlStr");
    const auto tag = sendInfoMap_.find("info");
    // Sending again needs all three entries, which only sendData writes, so after clearData there
    // is nothing to send.
    if (body == sendInfoMap_.end() || address == sendInfoMap_.end() ||
        tag == sendInfoMap_.end()) {
        ns::log("pay: nothing to send again");
        return;
    }
    screen_.showStatus(PayScreen::Status::Waiting);
    // Copies: sending records the request anew.
    sendData(std::string(body->second), std::string(address->second), std::string(tag->second));
}

// The check answers to the check alone: it never reaches the page, which may show the next
// order by then, and it is not the refresh link's to send again.
int PayDialogue::checkAlipayResult(const std::string& url) {
    // When kind_ is 0 the result is checked locally and its value returned at once.
    if (kind_ == 0) return payType_->localCheckAlipayResult(url);
    const auto dialogueToken = token();
    const auto envelope = PayEnvelope::forAlipayCheck(
        dialogueToken, payType_->serverCheckAlipayResult(url), settings_);
    if (!envelope) {
        reportCheckFailedLater();  // the envelope logged why
        return kCheckPending;
    }
    auto check = std::make_shared<AlipayServerCheck>(
        *dialogueToken, [dialogue = weak_from_this()](const nlohmann::json& code) {
            if (auto strong = dialogue.lock()) strong->reportCheckResult(code);
        });
    service_->requestService(envelope->body, envelope->urlAddress, envelope->tag, std::move(check));
    return kCheckPending;
}

// As a failed check would: after the pending answer has been taken.
void PayDialogue::reportCheckFailedLater() {
    ns::RunLoop::main().dispatchAsync(weak_from_this(),
                                      [this] { reportCheckResult(AlipayServerCheck::kFailed); });
}

void PayDialogue::unionpayResult(const std::optional<std::string>& text) {
    screen_.hideWaitProgress();
    const CardResult result = readCardResult(text);
    // A failure shows the card's response code, or kNoCardResult when the text held none.
    if (result.code == kPaid) {
        screen_.showStatus(PayScreen::Status::Paid);
    } else {
        screen_.showStatus(PayScreen::Status::Failed, result.respCode.value_or(kNoCardResult));
    }
    if (reports.unionpayResult) {
        // The report carries "1" or "-1" as its code, with the description or "" when absent.
        reports.unionpayResult({{"dealseq", textFor(dataMap_, "dealseq")},
                                {"code", result.code},
                                {"resultStr", result.resultStr}});
    }
}

void PayDialogue::clearData() {
    // A server check of an Alipay result fills no page: its answer goes to the facade only.
    service_->stopRequestsExcept(PayEnvelope::endpointAddress("sdkvd", settings_));
    payDoingTimer_.cancel();
    // The method list and maps are emptied so a later resend or method pick finds nothing. kind_
    // is left as the last vd set it.
    payTypeList_.clear();
    unionpayMap_ = nlohmann::json::object();
    dataMap_ = nlohmann::json::object();
    sendInfoMap_.clear();
}
