/*
 * Points the main bundle at a temporary folder for the object's life, then puts the previous root
 * back.
 */
#include "tests/support/PictureBundle.h"

#include "platform/foundation/Bundle.h"
#include "tests/support/PngFile.h"

namespace testing_support {

PictureBundle::PictureBundle() : previousRoot_(ns::Bundle::main().root()) {
    ns::Bundle::main().setRoot(folder_.path());
}

// The destructor body runs before the members are destroyed, so the root is restored before
// folder_ goes.
PictureBundle::~PictureBundle() { ns::Bundle::main().setRoot(previousRoot_); }

void PictureBundle::write(const std::string& bundlePath, int width, int height) const {
    writePng(path(bundlePath), width, height);
}

}  // namespace testing_support
