#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "tests/support/Player.h"
#include "tests/support/UiModel.h"

namespace testing_support {

// A fixture for tests of screens: the main run loop runs on a manual clock, and the UI model's
// process-wide state (application, device, screen, keyboard, animations, text measurer) starts
// fresh and is reset again afterwards. A phone of 320 x 480 points with system 7.0.
class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    std::shared_ptr<ns::ManualClock> clock;
    Player player;
};

}  // namespace testing_support
