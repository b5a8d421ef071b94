#pragma once

#include <filesystem>
#include <string>

#include "tests/support/PictureBundle.h"
#include "tests/support/UiTest.h"

namespace testing_support {

// The payment widgets on a bundle of fixture pictures, each of a size no layout would pick by
// chance, and on a device the test chooses.
class PayWidgetTest : public UiTest {
protected:
    PayWidgetTest();

    // "iPhone", "iPad", ... and "7.0", "6.1", ...
    static void useDevice(const std::string& model, const std::string& systemVersion = "7.0");
    // The fixture file of a picture of "ZE_PayImg.bundle".
    std::filesystem::path picture(const std::string& name) const;

private:
    PictureBundle bundle_;
};

}  // namespace testing_support
