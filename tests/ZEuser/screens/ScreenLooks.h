#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "tests/support/UiTest.h"

namespace screens_testing {

inline void useDevice(ui::UserInterfaceIdiom idiom, ui::InterfaceOrientation statusBar) {
    ui::Device::current().setUserInterfaceIdiom(idiom);
    ui::Application::shared().setStatusBarOrientation(statusBar);
}

// "<bundle folder>/<file>" of a picture of the application bundle; "(none)" for no picture.
inline std::string pictureName(const std::shared_ptr<ui::Image>& image) {
    if (!image) return "(none)";
    return (image->file().parent_path().filename() / image->file().filename()).string();
}

// A UI test whose bundle is the application's own resources, so that every picture an account
// screen names is there.
class ApplicationPicturesTest : public testing_support::UiTest {
protected:
    ApplicationPicturesTest() : previousRoot_(ns::Bundle::main().root()) {
        ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources");
    }
    ~ApplicationPicturesTest() override { ns::Bundle::main().setRoot(previousRoot_); }

private:
    std::filesystem::path previousRoot_;
};

}  // namespace screens_testing
