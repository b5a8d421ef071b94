// Alipay returns: any text as the URL by which the client app returns to the application, with
// the result text and signature it carries. The local check answers one of its three results
// (paid only for status 9000), the server check takes the result text of a readable return
// and nothing else, and a readable result survives being written into a return URL again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "libs/ZEpay/PayType.h"
#include "platform/foundation/Log.h"
#include "platform/kits/AlipayBridge.h"
#include "settings/AppSettings.h"

namespace {

constexpr int kPaidStatus = 9000;
// The statuses the return layout writes as a text of at most nine digits.
constexpr int kLargestWrittenStatus = 999999999;

bool sameResult(const kits::AlipayResult& a, const kits::AlipayResult& b) {
    return a.statusCode == b.statusCode && a.resultText == b.resultText &&
           a.signature == b.signature;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    static const auto adapter = PayType::create(buildSettings());
    quiet.clear();
    const std::string_view url(reinterpret_cast<const char*>(data), size);

    const auto result = kits::AlipayBridge::resultFromUrl(url);
    const int local = adapter->localCheckAlipayResult(url);
    const auto forServer = adapter->serverCheckAlipayResult(url);
    if (local != PayType::kResultPaid && local != PayType::kResultFailed &&
        local != PayType::kResultSignatureInvalid) {
        __builtin_trap();
    }
    if (!result) {
        if (local != PayType::kResultFailed || forServer) __builtin_trap();
        return 0;
    }
    if (result->statusCode != kPaidStatus && local != PayType::kResultFailed) __builtin_trap();
    if (forServer != result->resultText) __builtin_trap();
    if (result->statusCode < 0 || result->statusCode > kLargestWrittenStatus) return 0;
    const auto again =
        kits::AlipayBridge::resultFromUrl(kits::AlipayBridge::returnUrl("dizuvodova", *result));
    if (!again || !sameResult(*again, *result)) __builtin_trap();
    return 0;
}
