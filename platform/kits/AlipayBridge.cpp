/*
 * Carries a payment order to a client app and reads its answer back. clientAppUrl wraps the order
 * and the return scheme in a JSON request, escapes it onto the safepay address, and openClientApp
 * opens that address. The answer comes back as a URL whose host is safepay and whose query is
 * percent-encoded JSON. resultFromUrl reads that query into an AlipayResult, and returnUrl builds
 * the same form from a result. verify checks a result text's RSA-SHA1 signature under a given
 * public key.
 */
#include "platform/kits/AlipayBridge.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

#include "platform/crypto/RsaVerifier.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"

namespace kits {

namespace {

// The escaped request follows the '?' directly, so the whole query is one JSON text.
constexpr std::string_view kClientAppAddress = "safepay://alipayclient/?";
constexpr std::string_view kReturnHost = "safepay";

// The standard escaping keeps "%" and "#"; escaping them first keeps the order text intact
// through the client app's decoding and out of a URL fragment.
std::string escapeForClientApp(std::string_view text) {
    std::string prepared;
    for (char c : text) {
        if (c == '%') prepared += "%25";
        else if (c == '#') prepared += "%23";
        else prepared += c;
    }
    return ns::Url::percentEscapeKeepingReserved(prepared);
}

// Takes a number within int's range, or a text of one to nine digits: "9000" gives 9000, while "",
// "-1" and 9000.0 give nothing. Nine digits stay below 10^9, so the loop cannot overflow int.
std::optional<int> statusCodeOf(const nlohmann::json& status) {
    using Limits = std::numeric_limits<int>;
    // Unsigned values are tested first because nlohmann's is_number_integer is also true for them,
    // and a signed read would misjudge values above INT64_MAX.
    if (status.is_number_unsigned()) {
        const auto value = status.get<std::uint64_t>();
        return value <= std::uint64_t{Limits::max()} ? std::optional<int>(static_cast<int>(value))
                                                     : std::nullopt;
    }
    if (status.is_number_integer()) {
        const auto value = status.get<std::int64_t>();
        return value >= Limits::min() && value <= Limits::max()
                   ? std::optional<int>(static_cast<int>(value))
                   : std::nullopt;
    }
    if (!status.is_string()) return std::nullopt;
    const auto& text = status.get_ref<const std::string&>();
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// An absent or non-text member gives an empty text, so a result without a signature still produces
// an AlipayResult.
std::string stringMember(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

bool AlipayBridge::openClientApp(std::string_view orderText, std::string_view returnScheme) {
    const auto url = clientAppUrl(orderText, returnScheme);
    if (!url) {
        ns::log("alipay: refused an empty or malformed order or return scheme");
        return false;
    }
    if (!openUrl(*url)) {
        ns::log("alipay: the client app cannot be opened");
        return false;
    }
    return true;
}

std::optional<std::string> AlipayBridge::clientAppUrl(std::string_view orderText,
                                                      std::string_view returnScheme) {
    // Input that is not UTF-8 is refused here because dump below uses the default handler, which
    // throws on such text.
    if (orderText.empty() || returnScheme.empty() || !ns::Text::isWellFormedUtf8(orderText) ||
        !ns::Text::isWellFormedUtf8(returnScheme)) {
        return std::nullopt;
    }
    const nlohmann::json request = {{"dataString", orderText},
                                    {"fromAppUrlScheme", returnScheme},
                                    {"requestType", "SafePay"}};
    return std::string(kClientAppAddress) + escapeForClientApp(request.dump());
}

std::optional<AlipayResult> AlipayBridge::resultFromUrl(std::string_view url) {
    const auto parsed = ns::Url::parse(url);
    // A URL with any other host is not the client app's answer and is ignored without a log line.
    if (!parsed || parsed->host() != kReturnHost) return std::nullopt;
    const auto query = ns::Url::percentDecode(parsed->query());
    // A query that fails to decode or parse becomes null, finds no ResultStatus, and is logged as
    // unreadable below.
    const auto object = query ? ns::Value::parse(*query).value_or(nullptr) : nlohmann::json();
    const auto status = object.is_object() ? object.find("ResultStatus") : object.end();
    const auto statusCode =
        status != object.end() ? statusCodeOf(*status) : std::optional<int>();
    if (!statusCode) {
        ns::log("alipay: unreadable result in the return URL");
        return std::nullopt;
    }
    return AlipayResult{*statusCode, stringMember(object, "result"), stringMember(object, "signString")};
}

std::string AlipayBridge::returnUrl(std::string_view returnScheme, const AlipayResult& result) {
    // The status is written as text, which statusCodeOf accepts for non-negative codes of up to
    // nine digits; a negative status such as "-1" is written but does not read back.
    const nlohmann::json carried = {{"ResultStatus", std::to_string(result.statusCode)},
                                    {"result", result.resultText},
                                    {"signString", result.signature}};
    return std::string(returnScheme) + "://" + std::string(kReturnHost) + "/?" +
           ns::Url::percentEscape(carried.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool AlipayBridge::verify(std::string_view resultText, std::string_view signature,
                          std::string_view publicKey) {
    return crypto::verifyRsaSha1(resultText, signature, publicKey);
}

}  // namespace kits
