/*
 * Builds the pay server's encrypted requests. Each builder checks that its values are present,
 * writes the plain text and hands it to seal with a sign: the order's own sign for sdkps,
 * otherwise the MD5 of the plain text followed by the request sign key. seal cuts the DES key from
 * that sign, encrypts, and puts the sign in the address's query; any refusal along the way yields
 * nothing.
 */
#include "libs/ZEpay/PayEnvelope.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Log.h"
#include "settings/AppSettings.h"

namespace {

// The DES key is the sign's characters 7 to 12 followed by the suffix setting.
constexpr std::size_t kSignKeyOffset = 6;
constexpr std::size_t kSignKeyLength = 6;

std::optional<PayEnvelope> seal(std::string_view endpoint, const std::string& plainText,
                                const std::string& sign, const AppSettings& settings) {
    // The key needs characters 7 to 12, so a sign shorter than 12 is refused; the MD5 signs are
    // always 32 digits, so only an order's own sign can fail here.
    if (sign.size() < kSignKeyOffset + kSignKeyLength) {
        ns::log("pay: " + std::string(endpoint) + " not sent, its sign is too short");
        return std::nullopt;
    }
    // For a sign beginning "0123456789AB", the key is "6789AB" followed by the suffix setting.
    const auto key = sign.substr(kSignKeyOffset, kSignKeyLength) + settings.payDesKeySuffix;
    auto body = DESUtils::encryptUseDES(plainText, key, settings.envelopeIv);
    if (!body) return std::nullopt;
    auto address = PayEnvelope::endpointAddress(endpoint, settings);
    // The tag is the bare endpoint address without the query, so an answer is matched to its
    // endpoint whatever the sign was.
    return PayEnvelope{std::move(*body), address + "?sign=" + sign, address};
}

std::optional<PayEnvelope> sealWithRequestSign(std::string_view endpoint,
                                               const std::string& plainText,
                                               const AppSettings& settings) {
    return seal(endpoint, plainText, DESUtils::getMD5(plainText + settings.payRequestSignKey),
                settings);
}

bool holdsValue(const std::optional<std::string>& value, std::string_view endpoint,
                std::string_view what) {
    if (value) return true;
    ns::log("pay: " + std::string(endpoint) + " not sent, there is no " + std::string(what));
    return false;
}

}  // namespace

std::string PayEnvelope::endpointAddress(std::string_view endpoint, const AppSettings& settings) {
    return settings.payServerBaseAddress + "/zepay/" + std::string(endpoint);
}

std::optional<PayEnvelope> PayEnvelope::forOrder(const DESUtils::Dictionary& order,
                                                 const AppSettings& settings) {
    // A copy, because the order is const and the sign must be left out of the string it signs.
    auto withoutSign = order;
    const auto sign = withoutSign.extract("sign");
    // extract gives an empty node when the order has no "sign" key.
    if (sign.empty()) {
        ns::log("pay: sdkps not sent, the order has no sign");
        return std::nullopt;
    }
    return seal("sdkps", DESUtils::getMD5Str(withoutSign), sign.mapped(), settings);
}

std::optional<PayEnvelope> PayEnvelope::forMethod(const std::optional<std::string>& token,
                                                  std::string_view paytype,
                                                  const AppSettings& settings) {
    if (!holdsValue(token, "sdkmd", "token")) return std::nullopt;
    return sealWithRequestSign("sdkmd", "token=" + *token + "&paytype=" + std::string(paytype),
                               settings);
}

std::optional<PayEnvelope> PayEnvelope::forPrepaidCard(const std::optional<std::string>& token,
                                                       std::string_view paytype, const Card& card,
                                                       const AppSettings& settings) {
    if (!holdsValue(token, "sdkmpd", "token")) return std::nullopt;
    // The keys are already in alphabetical order, so the compact dump reads
    // {"cardfee":…,"cardnum":…,"cardpwd":…}.
    const nlohmann::json reqdata = {
        {"cardfee", card.cardfee}, {"cardnum", card.cardnum}, {"cardpwd", card.cardpwd}};
    // Typed text is UTF-8; should a broken byte slip in, it is replaced rather than thrown on.
    const auto reqdataText = reqdata.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return sealWithRequestSign(
        "sdkmpd",
        "token=" + *token + "&paytype=" + std::string(paytype) + "&reqdata=" + reqdataText,
        settings);
}

std::optional<PayEnvelope> PayEnvelope::forAlipayCheck(const std::optional<std::string>& token,
                                                       const std::optional<std::string>& verifydata,
                                                       const AppSettings& settings) {
    // Short-circuits: a missing token is the only thing logged, even when the result text is
    // missing too.
    if (!holdsValue(token, "sdkvd", "token") ||
        !holdsValue(verifydata, "sdkvd", "Alipay result text")) {
        return std::nullopt;
    }
    return sealWithRequestSign(
        "sdkvd", "token=" + *token + "&paytype=alipaysafe&verifydata=" + *verifydata, settings);
}
