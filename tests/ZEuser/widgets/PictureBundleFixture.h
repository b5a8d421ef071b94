#pragma once

#include <string>

#include "platform/ui/Device.h"
#include "tests/support/PictureBundle.h"
#include "tests/support/UiTest.h"

namespace widgets_testing {

// A UI test whose application bundle is a fresh folder holding only the pictures a test writes,
// so that picture sizes are known. Widgets choose their looks when created: choose the device
// first.
class PictureBundleFixture : public testing_support::UiTest {
protected:
    void writePicture(const std::string& bundlePath, int width, int height) {
        bundle_.write(bundlePath, width, height);
    }
    static void useDevice(ui::UserInterfaceIdiom idiom) {
        ui::Device::current().setUserInterfaceIdiom(idiom);
    }

private:
    testing_support::PictureBundle bundle_;
};

}  // namespace widgets_testing
