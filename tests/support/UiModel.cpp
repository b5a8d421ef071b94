/*
 * Resets each process-wide UI singleton in turn and clears the shared text measurer by setting it
 * to null, so state one test leaves cannot reach the next.
 */
#include "tests/support/UiModel.h"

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

}  // namespace testing_support
