// The process entry: the desktop application, with AppDelegate as the delegate of the UI model.
#include <exception>
#include <iostream>
#include <memory>

#include "app/AppDelegate.h"
#include "platform/desktop/DesktopApplication.h"
#include "settings/AppSettings.h"

int main(int argc, char** argv) {
    try {
        return desktop::runApplication(argc, argv, [] { return std::make_shared<AppDelegate>(buildSettings()); });
    } catch (const std::exception& failure) {
        std::cerr << "dizuvodova: " << failure.what() << "\n";
        return 1;
    }
}
