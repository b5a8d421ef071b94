// The test process, and every program it starts, keeps its instance socket in a runtime folder
// of its own: an application the developer runs meanwhile, or another suite, is then never the
// running instance that a test's program hands its URLs to and quits for.
#include <cstdlib>

#include "tests/support/TemporaryFolder.h"

namespace {

struct PrivateRuntimeFolder {
    PrivateRuntimeFolder() { setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1); }

    testing_support::TemporaryFolder folder;
};

const PrivateRuntimeFolder runtimeFolder;

}  // namespace
