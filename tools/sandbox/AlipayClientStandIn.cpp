/*
 * Turns the URL that opens the Alipay client into a Payment, and builds the signed URL that goes
 * back to the application. readOpeningUrl strips the fixed prefix, percent-decodes the rest and
 * reads two string fields from the JSON. returnUrl appends the success flag to the order text,
 * signs it with sign, and hands the result to kits::AlipayBridge to form the URL. sign loads the
 * PEM private key through OpenSSL and returns the signature in Base64, so a key or signing failure
 * makes returnUrl answer nothing.
 */
#include "tools/sandbox/AlipayClientStandIn.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/crypto/Base64.h"
#include "platform/foundation/Url.h"
#include "platform/kits/AlipayBridge.h"

namespace {

constexpr std::string_view kOpeningPrefix = "safepay://alipayclient/?";

// Owned pairs an OpenSSL pointer with its free function, so every early return in sign releases
// whatever was made so far.
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

}  // namespace

std::optional<AlipayClientStandIn::Payment> AlipayClientStandIn::readOpeningUrl(std::string_view url) {
    if (!url.starts_with(kOpeningPrefix)) return std::nullopt;
    const auto decoded = ns::Url::percentDecode(url.substr(kOpeningPrefix.size()));
    if (!decoded) return std::nullopt;
    // parse is called with exceptions off (third argument false), so malformed JSON gives a
    // discarded value that fails is_object below instead of throwing.
    const auto request = nlohmann::json::parse(*decoded, nullptr, false);
    if (!request.is_object() || !request.contains("dataString") || !request["dataString"].is_string() ||
        !request.contains("fromAppUrlScheme") || !request["fromAppUrlScheme"].is_string()) {
        return std::nullopt;
    }
    return Payment{request["dataString"].get<std::string>(), request["fromAppUrlScheme"].get<std::string>()};
}

std::optional<std::string> AlipayClientStandIn::returnUrl(const Payment& payment, Outcome outcome,
                                                          std::string_view privateKeyPem) {
    const bool paid = outcome == Outcome::Paid;
    kits::AlipayResult result;
    result.statusCode = paid ? kPaidStatus : kCancelledStatus;
    // For order text `a=1`, a paid outcome signs `a=1&success="true"`. The signature covers
    // exactly this text, so the text must not change after signing.
    result.resultText = payment.orderText + (paid ? "&success=\"true\"" : "&success=\"false\"");
    const auto signature = sign(result.resultText, privateKeyPem);
    if (!signature) return std::nullopt;
    result.signature = *signature;
    return kits::AlipayBridge::returnUrl(payment.returnScheme, result);
}

std::optional<std::string> AlipayClientStandIn::sign(std::string_view text, std::string_view privateKeyPem) {
    const Owned<BIO, BIO_free_all> pem(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
    if (!pem) return std::nullopt;
    const Owned<EVP_PKEY, EVP_PKEY_free> key(PEM_read_bio_PrivateKey(pem.get(), nullptr, nullptr, nullptr));
    const Owned<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) {
        return std::nullopt;
    }
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // The first call, with a null buffer, only reports the largest possible signature length. The
    // second call writes the signature and may shrink length, hence the resize.
    if (EVP_DigestSign(context.get(), nullptr, &length, bytes, text.size()) != 1) return std::nullopt;
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes,
                       text.size()) != 1) {
        return std::nullopt;
    }
    signature.resize(length);
    return crypto::base64Encode(signature);
}
