#pragma once

namespace testing_support {

// Resets the UI model's process-wide state (application, device, screen, keyboard, animations,
// layout pass, text measurer) to a fresh start.
void resetUiModel();

}  // namespace testing_support
