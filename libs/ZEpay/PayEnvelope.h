#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "libs/ZEpay/DESUtils.h"

struct AppSettings;

// One pay-server request ready for ServiceRequest: the encrypted body, the endpoint address
// with the request's sign, and the tag (the endpoint address) its answer comes back under.
// A request whose plain text would lack a value is not built; the caller treats that as a
// failure. The DES key is cut from the sign anew for every request and never kept.
struct PayEnvelope {
    std::string body;
    std::string urlAddress;
    std::string tag;

    // What the player typed into the prepaid-card form.
    struct Card {
        std::string cardfee;
        std::string cardnum;
        std::string cardpwd;
    };

    // The base address followed by "/zepay/" and the endpoint name.
    static std::string endpointAddress(std::string_view endpoint, const AppSettings& settings);

    // "sdkps": the order's sorted parameter string without "sign", under the order's own sign.
    static std::optional<PayEnvelope> forOrder(const DESUtils::Dictionary& order,
                                               const AppSettings& settings);
    // "sdkmd": token and pay type.
    static std::optional<PayEnvelope> forMethod(const std::optional<std::string>& token,
                                                std::string_view paytype,
                                                const AppSettings& settings);
    // "sdkmpd": token, pay type and the card as a JSON object.
    static std::optional<PayEnvelope> forPrepaidCard(const std::optional<std::string>& token,
                                                     std::string_view paytype, const Card& card,
                                                     const AppSettings& settings);
    // "sdkvd": token, "alipaysafe" and the Alipay client app's result text.
    static std::optional<PayEnvelope> forAlipayCheck(const std::optional<std::string>& token,
                                                     const std::optional<std::string>& verifydata,
                                                     const AppSettings& settings);
};
