// Pay-server answers: any bytes as the answer to "sdkps", "sdkmd", "sdkmpd" or "sdkvd" (the
// first byte picks the request) on a page that has offered an order's methods. An answer the
// page cannot read, or one that refuses, shows the failure panel, hides the busy overlay and
// leaves the order's data as they were; an order answer keeps the deal number. Only an "sdkvd"
// answer reports a check result, one at most, and one for sure when it cannot be read; it
// leaves the page alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/PayPage.h"
#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/centre/AlipayServerCheck.h"
#include "libs/ZEpay/centre/PayAnswer.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "settings/AppSettings.h"

namespace {

const char* const kEndpoints[] = {"sdkps", "sdkmd", "sdkmpd", "sdkvd"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    static const AppSettings settings = buildSettings();
    static int checkResults = 0;
    auto& payPage = fuzzing::PayPage::shared();
    auto& page = payPage.page();
    if (size == 0) return 0;
    quiet.clear();
    page.dialogue().reports.checkResult = [](const nlohmann::json&) { ++checkResults; };

    const std::string endpoint = kEndpoints[data[0] % std::size(kEndpoints)];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // The client hands on only well-formed UTF-8.
    const auto body =
        ns::Text::isWellFormedUtf8(bytes) ? std::optional<std::string>(bytes) : std::nullopt;

    payPage.startOrder();
    const auto orderBefore = page.dialogue().dataMap();
    checkResults = 0;
    page.showWaitProgress();
    const auto tag = PayEnvelope::endpointAddress(endpoint, settings);
    const auto answer = PayAnswer::parse(body);
    if (endpoint == "sdkvd") {
        AlipayServerCheck("tok1", page.dialogue().reports.checkResult).resultSuccess(body, tag);
        if (checkResults > 1 || (!answer && checkResults != 1)) __builtin_trap();
        if (page.waitProgress()->isHidden() || !page.stateView()->isHidden()) __builtin_trap();
    } else {
        page.dialogue().resultSuccess(body, tag);
        const bool emptyOrder = endpoint == "sdkps" && body && body->empty();
        if ((!answer || answer->codeValue != 0) && !emptyOrder) {
            if (page.stateView()->isHidden() || !page.waitProgress()->isHidden()) __builtin_trap();
            if (page.dialogue().dataMap() != orderBefore) __builtin_trap();
        }
        if (checkResults != 0) __builtin_trap();
    }
    if (ns::Value::stringForKey(page.dialogue().dataMap(), "dealseq") != "d1") __builtin_trap();
    payPage.settle();
    return 0;
}
