#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DeviceProfile.h"
#include "platform/desktop/InstanceSocket.h"
#include "platform/desktop/LaunchWarmUp.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/RunLoopSource.h"
#include "platform/desktop/Stage.h"
#include "platform/foundation/Lifetime.h"

namespace ui {
class ApplicationDelegate;
}

namespace desktop {

// The application on the desktop: a GtkApplication, one instance per session. The first one
// launches: it sets the UI model up for the device, installs the desktop engines (WebKitGTK web
// views, GStreamer sounds, the Pictures folder as photo album, Pango text), drives the main run
// loop from GLib, opens the window with its stage and launches the UI model with the
// delegate. A later `dizuvodova URL` hands its URLs to the running instance, where each reaches
// ui::Application::handleOpenURL: through the session bus, or without one through the
// instance socket; a later instance that can do neither refuses to start. Main thread only.
class DesktopApplication {
public:
    using DelegateMaker = std::function<std::shared_ptr<ui::ApplicationDelegate>()>;
    // Tests run several at once on one session; they ask for no uniqueness.
    enum class Instance { SingleInSession, NonUnique };

    DesktopApplication(Options options, DelegateMaker makeDelegate, Instance instance = Instance::SingleInSession);
    ~DesktopApplication();
    DesktopApplication(const DesktopApplication&) = delete;
    DesktopApplication& operator=(const DesktopApplication&) = delete;

    // Runs until the window closes or --exit-after is up (then with the screenshot written);
    // the exit status.
    int run(const std::string& programName);

    // For tests, which drive MainContext themselves: registers, then hands the URLs over when
    // another instance runs, or else launches and opens them. False when registration failed.
    bool start();
    bool isRemote() const;
    // The stage of the launched instance's window; empty before launch and after it closed.
    Stage* stage() const { return stage_.get(); }

private:
    enum class Registration { Primary, HandedOver, Failed };
    Registration registerInstance();
    void openUrls(const std::vector<std::string>& urls);

    static void onActivate(GApplication* application, gpointer self);
    static void onOpen(GApplication* application, GFile** files, gint count, gchar* hint, gpointer self);
    static void onShutdown(GApplication* application, gpointer self);
    static void onWindowDestroy(GtkWidget* window, gpointer self);
    static gboolean onExitTime(gpointer self);

    void launch();
    void openWindow(const DeviceProfile& profile);
    void takeScreenshotAndQuit();
    void finish();

    LaunchWarmUp warmUp_;  // first: it starts beside the window's start
    Options options_;
    DelegateMaker makeDelegate_;
    GtkApplication* application_;
    std::unique_ptr<InstanceSocket> instanceSocket_;  // only one instance a session, no bus
    GtkWidget* window_ = nullptr;
    std::unique_ptr<RunLoopSource> runLoopSource_;
    std::unique_ptr<Stage> stage_;
    guint exitSource_ = 0;
    bool startedPrimary_ = false;  // by start(): the destructor ends its registration
    bool launched_ = false;
    bool finished_ = false;
    int failureStatus_ = 0;
    ns::Lifetime lifetime_;
};

// The process entry of the desktop application: reads the command line (--help, or a usage
// error with status 2), then runs the application with the delegate the maker returns.
int runApplication(int argc, char** argv, DesktopApplication::DelegateMaker makeDelegate);

}  // namespace desktop
