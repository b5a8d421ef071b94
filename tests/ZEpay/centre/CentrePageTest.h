#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "settings/AppSettings.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"

namespace testing_support {

// A pay client that keeps what the page sends and never reaches a server.
class RecordingServiceRequest : public ServiceRequest {
public:
    struct Sent {
        std::string body;
        std::string urlAddress;
        std::string info;
        // Where the answer goes: the request's own receiver, or nothing for the delegate.
        std::shared_ptr<ServiceRequestDelegate> receiver;
    };

    using ServiceRequest::requestService;
    void requestService(const std::string& body, const std::string& urlAddress,
                        const std::string& info,
                        std::shared_ptr<ServiceRequestDelegate> receiver) override {
        sent.push_back({body, urlAddress, info, std::move(receiver)});
    }
    void stopRequest() override { ++stops; }
    void stopRequestsExcept(const std::string& keptTag) override {
        ++stops;
        keptTags.push_back(keptTag);
    }

    std::vector<Sent> sent;
    int stops = 0;
    std::vector<std::string> keptTags;
};

// The payment centre page on fixture pictures whose sizes no layout would pick by chance, with
// a recording pay client.
class CentrePageTest : public PayWidgetTest {
protected:
    CentrePageTest();

    // A page on the device, at the size, laid out once.
    std::shared_ptr<BottomView> makePage(const std::string& model, ui::Size size);
    // Method buttons as the order answer makes them: 86 x 59, tagged with their method's index.
    static void addMethodButtons(BottomView& page, int count);

    AppSettings settings;
    std::shared_ptr<RecordingServiceRequest> client = std::make_shared<RecordingServiceRequest>();
};

}  // namespace testing_support
