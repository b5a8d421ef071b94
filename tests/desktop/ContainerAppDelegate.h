#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"
#include "tests/desktop/RecordingContainer.h"

namespace testing_support {

// A small application for the desktop tests: a window with a recording container on "www" as
// its root, and opened URLs handed to the page's handleOpenURL and to the container, as the
// shell does.
class ContainerAppDelegate : public ui::ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const nlohmann::json& options) override;
    bool applicationHandleOpenURL(ui::Application& application, const std::string& url) override;
    std::shared_ptr<ui::Window> window() const override { return window_; }

    const std::shared_ptr<RecordingContainer>& container() const { return container_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<RecordingContainer> container_;
    std::vector<std::string> openedUrls_;
};

}  // namespace testing_support
