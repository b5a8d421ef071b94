#pragma once

namespace testing_support {

// Lets go of the account and pay libraries' process-wide objects (both facades, the account
// transport, the saved-login store) and empties the current-account map, so each case of a test
// binary starts as a fresh process would. Fixtures call it with resetUiModel(), before and after.
void resetLibraryObjects();

}  // namespace testing_support
