// The card network's result: any bytes as the text its payment screen hands back. The page
// reports it to the facade once, as paid only when "cupsRespCode" holds nothing but zeros, and
// hides its busy overlay either way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/PayPage.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

namespace {

bool paidByTheText(const std::optional<std::string>& text) {
    const auto code = text ? PayDialogue::elementText(*text, "cupsRespCode") : std::nullopt;
    return code && !code->empty() &&
           std::all_of(code->begin(), code->end(), [](char c) { return c == '0'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    static std::vector<BottomView::Dictionary> reported;
    auto& payPage = fuzzing::PayPage::shared();
    auto& page = payPage.page();
    quiet.clear();
    page.dialogue().reports.unionpayResult = [](const BottomView::Dictionary& result) {
        reported.push_back(result);
    };

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto text =
        ns::Text::isWellFormedUtf8(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    payPage.startOrder();
    reported.clear();
    page.showWaitProgress();
    page.dialogue().unionpayResult(text);

    if (reported.size() != 1 || !page.waitProgress()->isHidden()) __builtin_trap();
    const auto& result = reported.front();
    if (result.at("code") != (paidByTheText(text) ? "1" : "-1")) __builtin_trap();
    if (result.at("dealseq") != "d1") __builtin_trap();
    payPage.settle();
    return 0;
}
