#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopApplication.h"
#include "tests/desktop/ContainerAppDelegate.h"
#include "tests/support/TemporaryFolder.h"

namespace testing_support {

// A fixture that runs the desktop application in the test's process on the test bundle
// (tests/desktop/bundle, its page in "www"), with a fresh home folder. The UI model starts and
// ends fresh. Waits run GLib's main context with a bound; nothing sleeps.
class DesktopTest : public ::testing::Test {
protected:
    static constexpr double kBoundSeconds = 30;

    ~DesktopTest() override;

    static std::filesystem::path bundle();
    desktop::Options options(std::vector<std::string> urls = {}) const;
    // Starts the application and waits until its page has loaded.
    void launch(desktop::DesktopApplication::Instance instance = desktop::DesktopApplication::Instance::NonUnique);
    static bool waitFor(const std::function<bool()>& condition);
    // The page's answer to a script (evaluateInPage).
    std::string evaluate(const std::string& script) const;
    RecordingContainer& container() const { return *delegate->container(); }

    TemporaryFolder home;
    std::shared_ptr<ContainerAppDelegate> delegate = std::make_shared<ContainerAppDelegate>();
    std::unique_ptr<desktop::DesktopApplication> application;
};

}  // namespace testing_support
