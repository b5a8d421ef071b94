/*
 * Builds one payment page for the whole process and resets it before each order. The constructor
 * sets a manual clock on the main run loop and points the bundle at the source tree's resources.
 * It also gives the page a request sink that only records requests. Callers read and remove those
 * records, pass each one to receiverOf to answer it, and call settle to advance the clock.
 * startOrder clears the page data, pending requests and overlays before it seeds the dialogue.
 */
#include "fuzz/PayPage.h"

#include <filesystem>
#include <string>
#include <vector>

#include "libs/ZEpay/ServiceRequest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "settings/AppSettings.h"

namespace fuzzing {

namespace {

constexpr double kQuietSeconds = 60;

std::shared_ptr<ns::ManualClock> manualClock() {
    // The initializer runs once, so only the first call sets the run loop's clock; every later
    // call returns the same clock.
    static const auto clock = [] {
        auto manual = std::make_shared<ns::ManualClock>();
        ns::RunLoop::main().setClock(manual);
        return manual;
    }();
    return clock;
}

}  // namespace

// Requests go nowhere: every answer is the fuzzer's.
class PayPage::HeldRequests : public ServiceRequest {
public:
    void requestService(const std::string& body, const std::string& urlAddress,
                        const std::string& tag,
                        std::shared_ptr<ServiceRequestDelegate> receiver) override {
        pending.push_back({body, urlAddress, tag, std::move(receiver)});
    }
    void stopRequest() override { pending.clear(); }
    void stopRequestsExcept(const std::string& keptTag) override {
        std::erase_if(pending, [&](const Request& request) { return request.tag != keptTag; });
    }

    std::vector<Request> pending;
};

PayPage& PayPage::shared() {
    static PayPage payPage;
    return payPage;
}

PayPage::PayPage() {
    manualClock();
    ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
    requests_ = std::make_shared<HeldRequests>();
    page_ = BottomView::create(buildSettings(), requests_);
    page_->setFrame(ui::Rect(0, 0, 480, 320));
    page_->layoutIfNeeded();
}

std::vector<PayPage::Request>& PayPage::pendingRequests() {
    return requests_->pending;
}

void PayPage::startOrder() {
    page_->clearData();
    // Requests left from the previous input are dropped here, so no answer to them can reach the
    // new order.
    requests_->pending.clear();
    page_->hideWaitProgress();
    page_->showStateView(false);
    page_->dialogue().dataMap() = {{"token", "tok1"}, {"dealseq", "d1"}};
    page_->dialogue().setKind(1);
}

ServiceRequestDelegate& PayPage::receiverOf(const Request& request) {
    if (request.receiver) return *request.receiver;
    return page_->dialogue();
}

void PayPage::settle() {
    manualClock()->advance(kQuietSeconds);
}

}  // namespace fuzzing
