#include "tests/support/UiTest.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"

namespace testing_support {

void resetUiModel() {
    ui::Animator::shared().reset();
    ui::Keyboard::shared().reset();
    ui::LayoutPass::shared().reset();
    ui::Application::shared().reset();
    ui::Device::current().reset();
    ui::Screen::main().reset();
    ui::TextMeasurer::setShared(nullptr);
}

UiTest::UiTest() : clock(std::make_shared<ns::ManualClock>()), player(clock) {
    ns::RunLoop::main().setClock(clock);
    resetUiModel();
}

UiTest::~UiTest() {
    resetUiModel();
    ns::RunLoop::main().setClock(std::make_shared<ns::SystemClock>());
}

}  // namespace testing_support
