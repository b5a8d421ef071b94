#pragma once

#include <functional>
#include <memory>

#include "app/AppDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "settings/AppSettings.h"

namespace fuzzing {

// The application as the process entry launches it, on the UI model with the source tree's
// bundle, a manual clock, headless media and kits and a fresh home folder in the scratch
// folder. Its servers are addresses no request can start on (each request fails on the next
// turn of the run loop) unless the settings given name others. Building it costs far more than
// one input, so a target keeps one and launches it afresh now and then.
class Shell {
public:
    // Addresses every request to which fails before it leaves the process.
    static AppSettings unsentSettings();

    // The application of a target that keeps one across inputs, on unsent settings: launched
    // afresh (and handed to `launched`, settled) on the first call and every
    // `inputsPerLaunch` calls. It is never destroyed: at exit the UI model it would reset is
    // gone already.
    static Shell& reused(int inputsPerLaunch, const std::function<void(Shell&)>& launched);

    explicit Shell(const AppSettings& settings = unsentSettings());
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    MainViewController& game() const { return *delegate_->viewController(); }
    web::HeadlessWebViewBackend& page() const;
    ns::ManualClock& clock() const { return *clock_; }
    // Lets every timer, animation and failed request the application started run out.
    void settle();
    // The player presses the cancel button (else the first) of every alert shown.
    void pressEveryAlert();

private:
    std::shared_ptr<ns::ManualClock> clock_;
    std::shared_ptr<AppDelegate> delegate_;
};

}  // namespace fuzzing
