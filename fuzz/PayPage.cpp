#include "fuzz/PayPage.h"

#include <filesystem>

#include "libs/ZEpay/ServiceRequest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "settings/AppSettings.h"

namespace fuzzing {

namespace {

constexpr double kQuietSeconds = 60;

// Requests go nowhere: every answer is the fuzzer's.
class SilentServiceRequest : public ServiceRequest {
public:
    void requestService(const std::string&, const std::string&, const std::string&) override {}
    void stopRequest() override {}
};

std::shared_ptr<ns::ManualClock> manualClock() {
    static const auto clock = [] {
        auto manual = std::make_shared<ns::ManualClock>();
        ns::RunLoop::main().setClock(manual);
        return manual;
    }();
    return clock;
}

}  // namespace

PayPage& PayPage::shared() {
    static PayPage payPage;
    return payPage;
}

PayPage::PayPage() {
    manualClock();
    ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
    page_ = BottomView::create(buildSettings(), std::make_shared<SilentServiceRequest>());
    page_->setFrame(ui::Rect(0, 0, 480, 320));
    page_->layoutIfNeeded();
}

void PayPage::startOrder() {
    page_->clearData();
    page_->hideWaitProgress();
    page_->showStateView(false);
    page_->dialogue().dataMap() = {{"token", "tok1"}, {"dealseq", "d1"}};
    page_->dialogue().setKind(1);
}

void PayPage::settle() {
    manualClock()->advance(kQuietSeconds);
}

}  // namespace fuzzing
