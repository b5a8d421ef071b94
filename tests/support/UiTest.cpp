/*
 * The constructor installs the manual clock before resetting the model; the destructor resets
 * again and restores a system clock.
 */
#include "tests/support/UiTest.h"

#include "platform/foundation/RunLoop.h"

namespace testing_support {

UiTest::UiTest() : clock(std::make_shared<ns::ManualClock>()), player(clock) {
    ns::RunLoop::main().setClock(clock);
    resetUiModel();
}

UiTest::~UiTest() {
    resetUiModel();
    ns::RunLoop::main().setClock(std::make_shared<ns::SystemClock>());
}

}  // namespace testing_support
