#pragma once

#include <memory>

#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEpay/centre/PayDialogue.h"

namespace fuzzing {

// The payment centre page of a fuzz target: the source tree's pictures, a manual clock, a pay
// client that sends nothing, and an order under way with token "tok1" and deal number "d1"
// whose Alipay results the pay server checks. The page lives for the process; `startOrder`
// starts each input on a fresh order (without method buttons: building them decodes pictures,
// which would cost more than the answer).
class PayPage {
public:
    static PayPage& shared();

    BottomView& page() { return *page_; }
    void startOrder();
    // Lets every timer and animation the page started run out.
    void settle();

private:
    PayPage();

    std::shared_ptr<BottomView> page_;
};

}  // namespace fuzzing
