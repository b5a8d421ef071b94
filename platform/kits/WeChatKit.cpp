/*
 * Checks and sends image messages through the backend and reads the messaging app's return URLs.
 * registerApp must succeed first: without an identifier no URL counts as the kit's own and no
 * message is sent. An own URL with the "sendresp" host has its "errcode" read from the query and
 * handed to the delegate as the answer.
 */
#include "platform/kits/WeChatKit.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Image.h"

namespace kits {

namespace {

constexpr std::string_view kResponseHost = "sendresp";

// std::ranges::equal also compares lengths. The characters go through unsigned char so that
// std::tolower never gets a negative value.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// Only an optional "-" followed by digits is accepted, so "+5", "1.0" and a lone "-" give nothing.
std::optional<int> wholeNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    const auto digits = negative ? text.substr(1) : text;
    // At most 9 digits keeps value * 10 + digit within int.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The "errcode" of a query such as "errcode=-2&other=x"; -1 when it is missing or malformed.
int errorCodeOf(std::string_view query) {
    while (!query.empty()) {
        const auto end = query.find('&');
        const auto pair = query.substr(0, end);
        // The first "errcode=" pair decides: "a=1&errcode=-2" gives -2, and "errcode=x&errcode=0"
        // gives -1 without reading the second pair. The key is matched with its exact case.
        if (pair.starts_with("errcode=")) return wholeNumber(pair.substr(8)).value_or(-1);
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    }
    return -1;
}

}  // namespace

bool WeChatKit::registerApp(std::string appId) {
    if (appId.empty()) {
        ns::log("wechat: refused to register an empty application identifier");
        return false;
    }
    appId_ = std::move(appId);
    return true;
}

bool WeChatKit::handleOpenURL(std::string_view url,
                              const std::shared_ptr<WeChatResponseDelegate>& delegate) {
    if (appId_.empty()) return false;
    const auto parsed = ns::Url::parse(url);
    // Only the scheme is compared without regard to case; the host must match "sendresp" exactly.
    if (!parsed || !equalIgnoringCase(parsed->scheme(), appId_)) return false;
    if (parsed->host() == kResponseHost && delegate) {
        delegate->onResp(WeChatResponse{errorCodeOf(parsed->query())});
    }
    // An own URL with another host still counts as handled, though no answer is reported.
    return true;
}

bool WeChatKit::sendImageMessage(std::string pngBytes, WeChatScene scene) {
    if (appId_.empty()) {
        ns::log("wechat: no application identifier registered; message not sent");
        return false;
    }
    if (!ui::Image::looksLikePng(pngBytes)) {
        ns::log("wechat: refused to send an image that is not a PNG");
        return false;
    }
    // The checks run in this order, so an unregistered kit logs that before the image or the app
    // is looked at.
    if (!isWeChatInstalled() || !isWeChatApiSupported()) {
        ns::log("wechat: the messaging app is missing or cannot share; message not sent");
        return false;
    }
    return deliver(std::move(pngBytes), scene);
}

std::string WeChatKit::responseUrl(int errorCode) const {
    return appId_ + "://" + std::string(kResponseHost) + "/?errcode=" + std::to_string(errorCode);
}

}  // namespace kits
