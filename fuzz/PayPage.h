#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"

namespace fuzzing {

// The payment centre page of a fuzz target: the source tree's pictures, a manual clock, and a
// pay client that sends nothing but keeps the requests a real client would still answer. The
// page lives for the process; `startOrder` starts each input on a fresh order with token "tok1"
// and deal number "d1" whose Alipay results the pay server checks (without method buttons:
// building them decodes pictures, which would cost more than the answer).
class PayPage {
public:
    struct Request {
        std::string body;
        std::string urlAddress;
        std::string tag;
        // The request's own receiver (a server check), or nothing for the page's dialogue.
        std::shared_ptr<ServiceRequestDelegate> receiver;
    };

    static PayPage& shared();

    BottomView& page() { return *page_; }
    // Sent and neither answered nor stopped, oldest first; an answer's sender takes it out.
    std::vector<Request>& pendingRequests();
    void startOrder();
    // Where the request's answer or failure goes.
    ServiceRequestDelegate& receiverOf(const Request& request);
    // Lets every timer and animation the page started run out.
    void settle();

private:
    PayPage();

    class HeldRequests;

    std::shared_ptr<HeldRequests> requests_;
    std::shared_ptr<BottomView> page_;
};

}  // namespace fuzzing
