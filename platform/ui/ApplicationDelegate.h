#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/LocalNotification.h"

namespace ui {

class Application;
class Window;

// The application's delegate; every operation is optional.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(Application&,
                                                          const nlohmann::json& /*options*/) {
        return true;
    }
    // Another application opened a URL of ours; the answer says whether it was taken.
    virtual bool applicationHandleOpenURL(Application&, const std::string& /*url*/) {
        return false;
    }
    virtual void applicationDidReceiveLocalNotification(Application&, const LocalNotification&) {}
    virtual void applicationDidReceiveMemoryWarning(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    // The delegate's window, through which libraries reach the root controller.
    virtual std::shared_ptr<Window> window() const { return nullptr; }
};

}  // namespace ui
