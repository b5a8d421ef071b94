/*
 * Builds the GtkApplication, decides whether this process becomes the session's one instance or
 * hands its URLs to the one already running, and on first activation installs the desktop
 * services, opens the window and launches the UI model. Control enters through run(), or start()
 * in tests; both go through registerInstance(). GLib's activate and open signals then reach
 * launch(), which does its work once because launched_ guards it, and URLs go to
 * ui::Application::handleOpenURL on a later run-loop turn. Teardown goes through finish(), reached
 * from the shutdown signal or the destructor and guarded by finished_; it resets the UI model
 * before the window and services go.
 */
#include "platform/desktop/DesktopApplication.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "platform/desktop/AudioOutput.h"
#include "platform/desktop/DeviceProfile.h"
#include "platform/desktop/FolderPhotoAlbum.h"
#include "platform/desktop/GstMusicPlayerFactory.h"
#include "platform/desktop/GstSystemSounds.h"
#include "platform/desktop/MainContext.h"
#include "platform/desktop/WebKitWebViewBackend.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimingMarks.h"
#include "platform/desktop/ProgramAlipayBridge.h"
#include "platform/desktop/ProgramWeChatKit.h"
#include "platform/desktop/ReminderDelivery.h"
#include "platform/desktop/ReminderSetup.h"
#include "platform/desktop/SandboxCardPaymentPlugin.h"
#include "platform/kits/CardPaymentPlugin.h"
#include "platform/kits/Services.h"
#include "platform/media/Services.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/web/WebView.h"

namespace desktop {

namespace {

// An empty result means no application id, which the constructor turns into a non-unique instance;
// an identifier GLib rejects is treated like a missing one.
std::string applicationId() {
    const auto identifier = ns::Bundle::main().bundleIdentifier();
    if (identifier && g_application_id_is_valid(identifier->c_str())) return *identifier;
    ns::log("desktop: the bundle names no usable identifier; this instance will not be unique");
    return {};
}

// Falls back to the fixed name when the Info.plist holds no string under the key.
std::string windowTitle() {
    const auto name = ns::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName");
    return name.is_string() ? name.get<std::string>() : "dizuvodova";
}

// g_file_new_for_commandline_arg resolves relative paths against the current folder and takes URIs
// as they are; the caller owns the returned references and must hand them to releaseFiles.
std::vector<GFile*> filesFor(const std::vector<std::string>& urls) {
    std::vector<GFile*> files;
    for (const auto& url : urls) files.push_back(g_file_new_for_commandline_arg(url.c_str()));
    return files;
}

void releaseFiles(const std::vector<GFile*>& files) {
    for (GFile* file : files) g_object_unref(file);
}

// The desktop's web browser, for addresses the application opens outside itself.
bool openInBrowser(const std::string& url) {
    // On failure GLib fills error, so its message is read before it is freed; false tells the URL
    // handler that the address went unhandled.
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
        ns::log(std::string("desktop: no web browser opened the address: ") + error->message);
        g_error_free(error);
        return false;
    }
    return true;
}

// Pages are let load by where their files lie, which the engine reports as absolute paths.
std::filesystem::path absoluteFolder(const std::filesystem::path& folder) {
    // When the path cannot be made absolute, the folder is kept as given instead of failing;
    // lexically_normal drops "." and ".." steps, so "a/./b/../c" run from /home/u becomes
    // /home/u/a/c.
    std::error_code error;
    const auto made = std::filesystem::absolute(folder, error);
    return error ? folder : made.lexically_normal();
}

}  // namespace

DesktopApplication::DesktopApplication(Options options, DelegateMaker makeDelegate, Instance instance)
    : options_(std::move(options)), makeDelegate_(std::move(makeDelegate)) {
    // The bundle root is set first because applicationId() reads the bundle identifier from it.
    ns::Bundle::main().setRoot(absoluteFolder(options_.bundleFolder()));
    const auto id = applicationId();
    auto flags = static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_OPEN);
    // Without a valid id GLib cannot keep the instance unique either; only a unique instance gets
    // the socket, which is used when there is no session bus.
    if (instance == Instance::NonUnique || id.empty()) {
        flags = static_cast<GApplicationFlags>(flags | G_APPLICATION_NON_UNIQUE);
    } else {
        instanceSocket_ = std::make_unique<InstanceSocket>(InstanceSocket::pathFor(id));
    }
    // A null id is how GLib is told that the application has no identifier.
    application_ = gtk_application_new(id.empty() ? nullptr : id.c_str(), flags);
    // this is passed as signal data; the destructor disconnects by that same pointer before
    // releasing the application.
    g_signal_connect(application_, "activate", G_CALLBACK(onActivate), this);
    g_signal_connect(application_, "open", G_CALLBACK(onOpen), this);
    g_signal_connect(application_, "shutdown", G_CALLBACK(onShutdown), this);
}

DesktopApplication::~DesktopApplication() {
    // Runs first so the UI model and window go while GTK still works; it does nothing if the
    // shutdown signal already ran it.
    finish();
    // GLib lets go of a registration (the application's object and name on the session bus)
    // only where g_application_run() ends; until then GTK holds the application. An instance
    // start() made ends through it too: with its window gone nothing keeps it running.
    if (startedPrimary_) g_application_run(G_APPLICATION(application_), 0, nullptr);
    // Disconnecting before the unref keeps any later signal from reaching this destroyed object.
    g_signal_handlers_disconnect_by_data(application_, this);
    g_object_unref(application_);
}

int DesktopApplication::run(const std::string& programName) {
    // A process that handed its URLs over exits with 0; a failed registration exits with 1 before
    // the main loop runs.
    switch (registerInstance()) {
        case Registration::Failed: return 1;
        case Registration::HandedOver: return 0;
        case Registration::Primary: break;
    }
    // GLib takes the URLs to open from argv after the program name; the pointers point into
    // options_, which outlives the call.
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>(programName.c_str()));
    for (auto& url : options_.urls) arguments.push_back(url.data());
    const int status =
        g_application_run(G_APPLICATION(application_), static_cast<int>(arguments.size()), arguments.data());
    // A failed screenshot sets failureStatus_, which wins over GLib's own status.
    return failureStatus_ != 0 ? failureStatus_ : status;
}

DesktopApplication::Registration DesktopApplication::registerInstance() {
    GError* error = nullptr;
    // When a session bus is present, registering decides whether this process is primary or
    // remote.
    if (!g_application_register(G_APPLICATION(application_), nullptr, &error)) {
        ns::log(std::string("desktop: cannot register the application: ") + error->message);
        g_error_free(error);
        return Registration::Failed;
    }
    // With a session bus GApplication finds the running instance itself.
    if (!instanceSocket_ || g_application_get_dbus_connection(G_APPLICATION(application_))) {
        return Registration::Primary;
    }
    // The running instance is tried first; this process listens and becomes primary only when
    // nothing answers.
    if (instanceSocket_->handOver(options_.urls)) {
        ns::log("desktop: no session bus; handed over to the running instance");
        return Registration::HandedOver;
    }
    // URLs that arrive over the socket take the same openUrls path as the open signal.
    if (!instanceSocket_->listen([this](std::vector<std::string> urls) { openUrls(urls); })) {
        ns::log("desktop: no session bus and the running instance cannot be reached; not starting another");
        return Registration::Failed;
    }
    return Registration::Primary;
}

bool DesktopApplication::start() {
    switch (registerInstance()) {
        case Registration::Failed: return false;
        case Registration::HandedOver: return true;
        case Registration::Primary: break;
    }
    // Set only on the primary path, so the destructor runs the main loop once to end the
    // registration.
    startedPrimary_ = true;
    if (options_.urls.empty()) {
        g_application_activate(G_APPLICATION(application_));
        return true;
    }
    auto files = filesFor(options_.urls);
    // Emits open with an empty hint; the file references are released once the call returns.
    g_application_open(G_APPLICATION(application_), files.data(), static_cast<gint>(files.size()), "");
    releaseFiles(files);
    return true;
}

bool DesktopApplication::isRemote() const { return g_application_get_is_remote(G_APPLICATION(application_)); }

void DesktopApplication::onActivate(GApplication*, gpointer self) {
    auto& application = *static_cast<DesktopApplication*>(self);
    application.launch();
    // A repeated activation with no URLs brings the existing window forward; window_ is null once
    // the window was destroyed.
    if (application.window_) gtk_window_present(GTK_WINDOW(application.window_));
}

void DesktopApplication::onOpen(GApplication*, GFile** files, gint count, gchar*, gpointer self) {
    std::vector<std::string> urls;
    for (gint i = 0; i < count; ++i) {
        // g_file_get_uri returns a newly allocated string, freed once it is copied.
        gchar* uri = g_file_get_uri(files[i]);
        urls.emplace_back(uri);
        g_free(uri);
    }
    static_cast<DesktopApplication*>(self)->openUrls(urls);
}

void DesktopApplication::openUrls(const std::vector<std::string>& urls) {
    launch();
    // The window is raised here only when no URL came.
    if (urls.empty() && window_) gtk_window_present(GTK_WINDOW(window_));
    for (const auto& url : urls) {
        // Each URL is queued on the main run loop instead of being handled at once, so it runs
        // after launch has returned; the weak lifetime drops it if this application is gone by
        // then.
        ns::RunLoop::main().dispatchAsync(lifetime_.weak(), [url] { ui::Application::shared().handleOpenURL(url); });
    }
}

void DesktopApplication::onShutdown(GApplication*, gpointer self) { static_cast<DesktopApplication*>(self)->finish(); }

void DesktopApplication::onWindowDestroy(GtkWidget*, gpointer self) {
    auto& application = *static_cast<DesktopApplication*>(self);
    // The stage takes the pages out of the window first: their engines belong to the model.
    application.stage_.reset();
    // Cleared so that finish() and onActivate do not touch the destroyed widget.
    application.window_ = nullptr;
}

gboolean DesktopApplication::onExitTime(gpointer self) {
    auto& application = *static_cast<DesktopApplication*>(self);
    // Zeroed first: returning G_SOURCE_REMOVE removes the source, so finish() must not remove it
    // again.
    application.exitSource_ = 0;
    application.takeScreenshotAndQuit();
    return G_SOURCE_REMOVE;
}

void DesktopApplication::launch() {
    // Activate and open can each arrive several times; only the first builds anything.
    if (launched_) return;
    launched_ = true;
    ns::TimingMarks::mark("launch");
    // Home is set before anything reads the sandbox, such as desktopFolder's fallback to
    // home/Pictures.
    if (options_.home) ns::Sandbox::shared().setHome(absoluteFolder(*options_.home));
    const auto profile = DeviceProfile::forDevice(options_.device, options_.scale);
    // Applied before the delegate launches, so screen bounds, scale and idiom are already in
    // place.
    profile.apply();
    ui::TextMeasurer::setShared(std::make_shared<render::PangoTextMeasurer>());
    media::Services::install({std::make_shared<GstMusicPlayerFactory>(), std::make_shared<GstSystemSounds>(),
                              std::make_shared<FolderPhotoAlbum>(FolderPhotoAlbum::desktopFolder())});
    const auto alipay = std::make_shared<ProgramAlipayBridge>(options_.alipayClient);
    kits::Services::install({std::make_shared<ProgramWeChatKit>(options_.wechatClient), alipay});
    // The safepay handler exists only when an Alipay program is present; otherwise such URLs find
    // no handler.
    if (alipay->hasProgram()) {
        ui::Application::shared().registerUrlHandler(
            "safepay", [alipay](const std::string& url) { return alipay->openUrl(url); });
    }
    // Both schemes leave the application through the desktop's default browser.
    for (const char* scheme : {"http", "https"}) {
        ui::Application::shared().registerUrlHandler(scheme, openInBrowser);  // WeChat's install page
    }
    kits::CardPaymentPlugin::install(std::make_shared<SandboxCardPaymentPlugin>());
    // The backend's hook starts warmUp_ loading network libraries; warmUp_ is declared first, so
    // it exists before this runs.
    WebKitWebViewBackend::install([this] { warmUp_.loadNetworkLibraries(); });
    // Created before the delegate launches, so work dispatched to the main run loop is run from
    // GLib.
    runLoopSource_ = std::make_unique<RunLoopSource>(ns::RunLoop::main());
    openWindow(profile);
    ui::Application::shared().setLocalNotificationScheduler(ReminderSetup::scheduler(options_));
    ui::Application::shared().launch(makeDelegate_());
    ns::TimingMarks::mark("delegate launched");
    // Shown once the game's page is on its way: showing the window first would hold it back.
    gtk_widget_show(window_);
    ns::TimingMarks::mark("window");
    // The system turns the root view before the application's first run-loop turn, so what lays
    // itself out on it later (the account overlay) finds the device as it is held.
    stage_->sync();
    ns::TimingMarks::mark("first stage sync");
    MainContext::noteModelChange();
    if (options_.exitAfterSeconds) {
        // Seconds become rounded milliseconds, so 2.5 gives 2500; when it fires, a screenshot is
        // written or the application quits.
        exitSource_ = g_timeout_add(static_cast<guint>(std::lround(*options_.exitAfterSeconds * 1000)), onExitTime, this);
    }
}

void DesktopApplication::openWindow(const DeviceProfile& profile) {
    // The window belongs to application_, which keeps running while the window exists.
    window_ = gtk_application_window_new(application_);
    gtk_window_set_title(GTK_WINDOW(window_), windowTitle().c_str());
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    g_signal_connect(window_, "destroy", G_CALLBACK(onWindowDestroy), this);
    stage_ = std::make_unique<Stage>(GTK_WINDOW(window_), profile);
    // Shows the stage's widgets but not the window itself, which launch() shows after the delegate
    // has launched.
    gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(window_)));
}

void DesktopApplication::takeScreenshotAndQuit() {
    // With no screenshot asked for, the application quits at once.
    if (!options_.screenshot) return g_application_quit(G_APPLICATION(application_));
    const auto file = *options_.screenshot;
    // The write may report back later, so the callback checks the weak lifetime before touching
    // members; a failed write makes run() return 1.
    const auto written = [this, owner = lifetime_.weak(), file](bool written) {
        if (owner.expired()) return;
        ns::log(std::string("desktop: ") + (written ? "screenshot written to " : "no screenshot written to ") +
                file.string());
        if (!written) failureStatus_ = 1;
        g_application_quit(G_APPLICATION(application_));
    };
    if (stage_) {
        stage_->writeScreenshot(file, written);
    } else {
        // With no stage, because the window is already gone, the screenshot counts as failed.
        written(false);
    }
}

void DesktopApplication::finish() {
    if (finished_) return;
    finished_ = true;
    // Cancels a pending --exit-after timer so it cannot fire on a finished application.
    if (exitSource_) g_source_remove(exitSource_);
    exitSource_ = 0;
    // The socket is closed even when nothing launched, as after a hand-over or a failed start.
    instanceSocket_.reset();
    // Nothing below exists before launch.
    if (!launched_) return;
    auto& application = ui::Application::shared();
    application.terminate();
    // The model's views hold engines that need GTK, so the model goes while GTK is still here.
    application.reset();
    if (window_) gtk_widget_destroy(window_);
    // Services, payment plugin and web backend factory are cleared after the window is destroyed,
    // and the run-loop source goes last.
    media::Services::install({});
    kits::Services::install({});
    kits::CardPaymentPlugin::install(nullptr);
    web::WebView::setBackendFactory({});
    runLoopSource_.reset();
}

int runApplication(int argc, char** argv, DesktopApplication::DelegateMaker makeDelegate) {
    ns::TimingMarks::mark("process");
    // Skips the program name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = Options::parse(arguments);
    if (const auto* error = std::get_if<OptionsError>(&parsed)) {
        std::cerr << "dizuvodova: " << error->message << "\n" << Options::usage();
        return 2;
    }
    auto& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << Options::usage();
        return 0;
    }
    // Reminder delivery runs without creating the GUI application.
    if (options.deliverReminders) return ReminderDelivery::run(options);
    DesktopApplication application(std::move(options), std::move(makeDelegate));
    return application.run(argv[0]);
}

}  // namespace desktop
