#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the sandbox's Alipay client app does with an order: read the URL that opened it, and
// make the signed URL by which it returns to the application, paid or cancelled. The result
// text is the order text with `&success="true"` or `&success="false"` after it, signed RSA-SHA1
// with the development private key (the application verifies it with the public half).
class AlipayClientStandIn {
public:
    static constexpr int kPaidStatus = 9000;
    static constexpr int kCancelledStatus = 6001;

    enum class Outcome { Paid, Cancelled };

    struct Payment {
        std::string orderText;
        std::string returnScheme;
    };

    // Nothing unless the URL is "safepay://alipayclient/?" followed by the escaped JSON request.
    static std::optional<Payment> readOpeningUrl(std::string_view url);

    // The return URL; nothing when the key cannot sign.
    static std::optional<std::string> returnUrl(const Payment& payment, Outcome outcome,
                                                std::string_view privateKeyPem);

    // Base64 of the RSA-SHA1 (PKCS#1 v1.5) signature of the text; nothing on failure.
    static std::optional<std::string> sign(std::string_view text, std::string_view privateKeyPem);
};
