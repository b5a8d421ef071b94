#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kits {

// What the Alipay client app reports when it returns to the application.
struct AlipayResult {
    int statusCode = 0;       // 9000 paid
    std::string resultText;   // the text the signature covers
    std::string signature;    // Base64 of an RSA-SHA1 signature over the result text's bytes
};

// The bridge to the Alipay client app. Main thread only.
//
// Opening: "safepay://alipayclient/?" followed by the JSON object
//   {"dataString": <order text>, "fromAppUrlScheme": <return scheme>, "requestType": "SafePay"}
// percent-escaped in UTF-8 the standard way (reserved characters stay) except that "%" and "#"
// are escaped too, so an order text carrying escapes or a "#" reaches the client app unchanged.
//
// Returning (our layout): the client app opens "<return scheme>://safepay/?" followed by the
// JSON object
//   {"ResultStatus": "9000", "result": <result text>, "signString": <Base64 signature>}
// with every character but ASCII letters, digits and "-._~" percent-escaped. "ResultStatus"
// may also be a JSON number.
//
// A backend opens URLs of other applications; everything else is shared.
class AlipayBridge {
public:
    virtual ~AlipayBridge() = default;

    // Opens the client app with the order; false when it could not be opened. An empty order
    // or scheme, or an order that is not well-formed UTF-8, is refused (logged) and not opened.
    bool openClientApp(std::string_view orderText, std::string_view returnScheme);

    // The URL that opens the client app; nothing for the refused inputs above.
    static std::optional<std::string> clientAppUrl(std::string_view orderText,
                                                   std::string_view returnScheme);

    // The result carried by a return URL; nothing unless its host is "safepay" and its query
    // is a readable result (unreadable ones are logged).
    static std::optional<AlipayResult> resultFromUrl(std::string_view url);

    // The return URL of the layout above, for the client app's stand-ins and tests.
    static std::string returnUrl(std::string_view returnScheme, const AlipayResult& result);

    // Whether the signature (Base64) is the provider's RSA-SHA1 signature over the result
    // text, with the provider's public key (PEM, or Base64 with blanks).
    static bool verify(std::string_view resultText, std::string_view signature,
                       std::string_view publicKey);

protected:
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace kits
