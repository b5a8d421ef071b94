// The payment centre taking an order answer ("sdkps") that lists its methods over and over, up
// to the largest answer a connection takes: the answer read, a button made for every method and
// the pages of buttons laid out, all on the main thread while the player waits.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/net/Connection.h"
#include "settings/AppSettings.h"

namespace {

std::string orderAnswerOf(std::size_t bytes) {
    const char* const methods[] = {R"({"code":"alipaywap"})", R"({"code":"unionpay"})",
                                   R"({"code":"szx","cfl":"10,20,50"})"};
    std::string answer =
        R"({"result":{"code":0},"token":"tok2","gname":"金币","subject":"60金币","fee":"6.00","ptype":[)";
    for (std::size_t i = 0; answer.size() < bytes - 2; ++i) {
        if (i > 0) answer += ',';
        answer += methods[i % std::size(methods)];
    }
    return answer + "]}";
}

void BM_PayCentreOrderAnswer(benchmark::State& state) {
    static ns::LogCapture quiet;
    ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_RESOURCES_DIR));
    const auto settings = buildSettings();
    const auto page = BottomView::create(settings, ServiceRequest::create());
    page->setFrame(ui::Rect(0, 0, 480, 320));
    page->layoutIfNeeded();
    const auto answer = orderAnswerOf(static_cast<std::size_t>(state.range(0)));
    const auto tag = PayEnvelope::endpointAddress("sdkps", settings);
    for (auto _ : state) {
        state.PauseTiming();
        page->clearData();
        page->dialogue().dataMap() = {{"token", "tok1"}, {"dealseq", "d1"}};
        page->dialogue().setKind(1);
        state.ResumeTiming();
        page->dialogue().resultSuccess(answer, tag);
        page->layoutIfNeeded();
    }
}
BENCHMARK(BM_PayCentreOrderAnswer)
    ->ArgName("bytes")
    ->Arg(64 * 1024)
    ->Arg(256 * 1024)
    ->Arg(net::Connection::kLargestAnswerBytes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
