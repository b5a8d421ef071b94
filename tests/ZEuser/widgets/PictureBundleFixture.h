#pragma once

#include <filesystem>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Device.h"
#include "tests/support/PngFile.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

namespace widgets_testing {

// A UI test whose application bundle is a fresh folder holding only the pictures a test writes,
// so that picture sizes are known. Widgets choose their looks when created: choose the device
// first.
class PictureBundleFixture : public testing_support::UiTest {
protected:
    PictureBundleFixture() : previousRoot_(ns::Bundle::main().root()) {
        ns::Bundle::main().setRoot(bundle_.path());
    }
    ~PictureBundleFixture() override { ns::Bundle::main().setRoot(previousRoot_); }

    void writePicture(const std::string& bundlePath, int width, int height) {
        testing_support::writePng(bundle_.path() / bundlePath, width, height);
    }
    static void useDevice(ui::UserInterfaceIdiom idiom) {
        ui::Device::current().setUserInterfaceIdiom(idiom);
    }

private:
    testing_support::TemporaryFolder bundle_;
    std::filesystem::path previousRoot_;
};

}  // namespace widgets_testing
