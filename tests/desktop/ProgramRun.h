#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The application's own program, started as a player would start it, with the tests' sanitizer
// settings and no sound; its end arrives through the main context. A program still running when
// its run is dropped is ended.
class ProgramRun {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;
    // Every proxy variable naming the address, so no request of the program leaves the machine.
    static Environment proxiedThrough(const std::string& proxy);

    explicit ProgramRun(const std::vector<std::string>& arguments,
                        const Environment& environment = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    int processId() const;
    bool hasEnded() const { return end_->ended; }
    // The exit status, or -1 when the program did not exit by itself (a signal ended it).
    int exitStatus() const { return end_->status; }

private:
    struct End {
        bool ended = false;
        int status = -1;
    };

    static void ended(GObject* process, GAsyncResult* result, gpointer data);

    GSubprocess* process_ = nullptr;
    std::shared_ptr<End> end_ = std::make_shared<End>();
};

}  // namespace testing_support
