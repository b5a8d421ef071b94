// The process entry. Until the desktop window exists, the application runs on the headless
// backends: it launches (the game page loads, the version check runs), serves the main run loop
// until SIGINT or SIGTERM, then terminates as the system would end it.
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/AppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "settings/AppSettings.h"

namespace {

constexpr const char* kUsage = "usage: dizuvodova [--home <folder>] [--bundle <folder>]\n";

// Options: --home (the sandbox's home folder) and --bundle (the resources folder).
bool applyOptions(int argc, char** argv) {
    ns::Bundle::main().setRoot(DIZUVODOVA_BUNDLE_DIR);
    for (int i = 1; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return false;
        if (option == "--home") {
            ns::Sandbox::shared().setHome(argv[i + 1]);
        } else if (option == "--bundle") {
            ns::Bundle::main().setRoot(argv[i + 1]);
        } else {
            return false;
        }
    }
    return true;
}

// A descriptor that becomes readable on SIGINT or SIGTERM, which no longer end the process.
int stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

int run() {
    const int stop = stopSignals();
    if (stop < 0) {
        std::cerr << "dizuvodova: cannot watch for the stop signals\n";
        return 1;
    }
    bool stopping = false;
    auto& loop = ns::RunLoop::main();
    loop.watchFd(stop, ns::RunLoop::kReadable, [&](unsigned) { stopping = true; });

    auto& application = ui::Application::shared();
    application.launch(std::make_shared<AppDelegate>(buildSettings()));
    while (!stopping) loop.runOnce(60);
    application.terminate();
    close(stop);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!applyOptions(argc, argv)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        return run();
    } catch (const std::exception& failure) {
        std::cerr << "dizuvodova: " << failure.what() << "\n";
        return 1;
    }
}
