/*
 * Starts the application's binary from the build folder as a child process, with the caller's
 * environment plus the tests' sanitizer settings and silence, then waits for its end
 * asynchronously through the main context. The end is recorded in a shared End record. The pending
 * wait callback holds its own heap copy of the shared pointer, so the record lives as long as
 * either the run or the callback does.
 */
#include "tests/desktop/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace testing_support {

ProgramRun::ProgramRun(const std::vector<std::string>& arguments, const Environment& environment) {
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE);
    for (const auto& [name, value] : environment) {
        g_subprocess_launcher_setenv(launcher, name.c_str(), value.c_str(), TRUE);
    }
    // The program is built with the sanitizers, so it runs with the tests' settings for them.
    g_subprocess_launcher_setenv(launcher, "ASAN_OPTIONS", "detect_leaks=0", TRUE);
    // The path is fixed at build time, so the suppressions resolve wherever the test runs from.
    const std::string suppressions = DIZUVODOVA_SOURCE_DIR "/tests/desktop/ubsan-suppressions.txt";
    g_subprocess_launcher_setenv(launcher, "UBSAN_OPTIONS",
                                 ("suppressions=" + suppressions).c_str(), TRUE);
    g_subprocess_launcher_setenv(launcher, "DIZUVODOVA_SILENT", "1", TRUE);
    const auto program = std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "app" / "dizuvodova";
    std::vector<const char*> argv{program.c_str()};
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    GError* error = nullptr;
    process_ = g_subprocess_launcher_spawnv(launcher, argv.data(), &error);
    g_object_unref(launcher);
    if (!process_) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
        // A failed spawn counts as ended, so tests waiting on hasEnded stop rather than run out
        // their bound.
        end_->ended = true;
        return;
    }
    // This heap copy of the shared pointer is owned by ended(), which deletes it.
    g_subprocess_wait_async(process_, nullptr, ended, new std::shared_ptr<End>(end_));
}

ProgramRun::~ProgramRun() {
    if (!process_) return;
    // Only a program still running is killed; one that has ended is just released.
    if (!end_->ended) g_subprocess_force_exit(process_);
    g_object_unref(process_);
}

ProgramRun::Environment ProgramRun::proxiedThrough(const std::string& proxy) {
    Environment environment;
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        environment.emplace_back(name, proxy);
    }
    return environment;
}

int ProgramRun::processId() const {
    const char* identifier = process_ ? g_subprocess_get_identifier(process_) : nullptr;
    // Gives -1 when there is no process or GIO gives no identifier.
    return identifier ? std::atoi(identifier) : -1;
}

void ProgramRun::ended(GObject* process, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<std::shared_ptr<End>> end(static_cast<std::shared_ptr<End>*>(data));
    // The wait's error is not taken, so status falls to -1 whenever the program did not exit
    // normally.
    g_subprocess_wait_finish(G_SUBPROCESS(process), result, nullptr);
    (*end)->status = g_subprocess_get_if_exited(G_SUBPROCESS(process))
                         ? g_subprocess_get_exit_status(G_SUBPROCESS(process))
                         : -1;
    (*end)->ended = true;
}

}  // namespace testing_support
