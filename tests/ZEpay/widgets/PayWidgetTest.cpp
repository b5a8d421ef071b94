/*
 * Sets up every payment widget test. The constructor writes the six kPictures fixtures under
 * ZE_PayImg.bundle, useDevice sets both model and version on the shared current device, so the
 * choice lasts past the call, and picture turns a name into its fixture path.
 */
#include "tests/ZEpay/widgets/PayWidgetTest.h"

#include "platform/ui/Device.h"

namespace testing_support {

namespace {

const struct {
    const char* name;
    int width;
    int height;
} kPictures[] = {
    {"topBackground.png", 37, 11}, {"gobackbtn.png", 23, 13},   {"closeBtn.png", 19, 17},
    {"activeImage.png", 5, 5},     {"inactiveImage.png", 3, 3}, {"inputField.png", 41, 9},
};

}  // namespace

PayWidgetTest::PayWidgetTest() {
    for (const auto& fixture : kPictures) bundle_.write(std::string("ZE_PayImg.bundle/") + fixture.name, fixture.width, fixture.height);
}

void PayWidgetTest::useDevice(const std::string& model, const std::string& systemVersion) {
    ui::Device::current().setModel(model);
    ui::Device::current().setSystemVersion(systemVersion);
}

std::filesystem::path PayWidgetTest::picture(const std::string& name) const {
    return bundle_.path("ZE_PayImg.bundle/" + name);
}

}  // namespace testing_support
