/*
 * Carries out the payment centre page's requests and view reactions on the page it holds by
 * reference, reading and writing the page's own maps and views. A new order goes through
 * setShopInfo and then the page's getPayInfo, which stores the order as the page's data map and
 * sends the order envelope. A method request takes its token from that data map, so it depends on
 * the map having been filled first. Every send passes through the page's sendData, which records
 * body, address and tag in the page's send map before handing them to the service.
 */
#include "libs/ZEpay/centre/PageActions.h"

#include <nlohmann/json.hpp>

#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/PayType.h"
#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextField.h"

std::string PageActions::methodPayType(std::string_view code) {
    return code == "alipaywap" ? "alipaysafe" : std::string(code);
}

void PageActions::setShopInfo(const Dictionary& order) {
    page_.showStateView(true);
    page_.stateView()->showWaited();
    page_.getPayInfo(order);
}

void PageActions::getPayInfo(const Dictionary& order) {
    // The deal sequence is copied to the status panel's map only when the order has one. A missing
    // entry leaves whatever that map already held.
    if (const auto dealseq = order.find("dealseq"); dealseq != order.end()) {
        page_.stateView()->infoMap()["dealseq"] = dealseq->second;
    }
    page_.dataMap() = nlohmann::json(order);
    const auto envelope = PayEnvelope::forOrder(order, settings_);
    // The data map is already replaced with the new order, even when no envelope is built and
    // nothing is sent.
    if (!envelope) return;  // the envelope logged why
    page_.sendData(envelope->body, envelope->urlAddress, envelope->tag);
}

void PageActions::sendData(const std::string& body, const std::string& urlStr,
                           const std::string& info) {
    // Recorded before sending, all three entries together, so the page can send exactly this
    // request again.
    page_.sendInfoMap() = {{"des", body}, {"urlStr", urlStr}, {"info", info}};
    page_.service()->requestService(body, urlStr, info);
}

void PageActions::doAlipaySafe() {
    const auto& methods = page_.payTypeList();
    // A negative mode cast to size_t becomes a huge value and fails the bounds test, as does any
    // index past the list. Both yield no code, and the request then carries an empty pay type.
    const auto chosen = static_cast<std::size_t>(page_.selectPayMode());
    const auto code =
        chosen < methods.size() ? ns::Value::stringForKey(methods[chosen], "code") : std::nullopt;
    sendMethodRequest(methodPayType(code.value_or("")));
}

void PageActions::openUrlInWebView() {
    sendMethodRequest("alipaywap");
}

void PageActions::sendMethodRequest(std::string_view paytype) {
    const auto envelope = PayEnvelope::forMethod(ns::Value::stringForKey(page_.dataMap(), "token"),
                                                 paytype, settings_);
    if (!envelope) {
        page_.requestNotBuilt();  // the envelope logged why
        return;
    }
    page_.sendData(envelope->body, envelope->urlAddress, envelope->tag);
    // The wait overlay goes up only once a request is out; an unbuilt request shows none.
    page_.showWaitProgress();
}

void PageActions::doUnionpay() {
    // The overlay goes up first: a screen that cannot be pushed reports at once, and that
    // report takes the overlay down again.
    page_.showWaitProgress();
    page_.payType()->doUnionpay(
        ns::Value::stringForKey(page_.unionpayMap(), "respdata").value_or(""), page_.viewCtrl());
}

void PageActions::doPayAction() {
    page_.hideWaitProgress();
    // After kPayDoingDelay (1 second) the status panel switches to its pay-doing state and shows,
    // unless cancelPayDoing stops the timer first.
    payDoingTimer_.schedule(kPayDoingDelay, [this] {
        page_.stateView()->payDoing();
        page_.showStateView(true);
    });
}

void PageActions::removeTextFieldResponder() {
    for (const auto& field : {page_.passwordField(), page_.userNameField()}) {
        // Only a field that holds the keyboard resigns, so a call while no field is being edited
        // changes nothing.
        if (field->textField()->isFirstResponder()) field->textField()->resignFirstResponder();
    }
}

void PageActions::scrollViewDidEndDragging(const ui::ScrollView& scrollView, bool decelerate) {
    // A drag on the background scroller that ends without deceleration dismisses the keyboard; one
    // that goes on to decelerate is left alone.
    if (!decelerate && scrollView.tag() == BottomView::kBackgroundTag) removeTextFieldResponder();
}

void PageActions::scrollViewDidEndDecelerating(const ui::ScrollView& scrollView) {
    // Only the method pages' scroller re-runs initShow, once its paging has settled.
    if (scrollView.tag() == BottomView::kPayTypeScrollTag) page_.initShow();
}
