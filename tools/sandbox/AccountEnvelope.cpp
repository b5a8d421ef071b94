/*
 * Turns a POSTed body back into request parameters: Base64-decode, DES-CBC decrypt with the given
 * key and vector, check UTF-8, then parse the parameter string. A failure at any step yields
 * nothing.
 */
#include "tools/sandbox/AccountEnvelope.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "libs/common/ParameterString.h"
#include "platform/foundation/Text.h"

std::optional<std::map<std::string, std::string>> AccountEnvelope::open(std::string_view body,
                                                                        std::string_view key,
                                                                        std::string_view iv) {
    const auto cipher = crypto::base64Decode(body);
    // A body that decodes to no bytes is refused before decryption.
    if (!cipher || cipher->empty()) return std::nullopt;
    const auto plain = crypto::desCbcDecrypt(*cipher, key, iv);
    if (!plain || !ns::Text::isWellFormedUtf8(*plain)) return std::nullopt;
    return common::ParameterString::parse(*plain);
}
