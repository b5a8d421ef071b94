/*
 * Runs one program against a bench page and collects its figures. The page template is filled with
 * a loopback report address and round-trip counts, then written out. The program is spawned in its
 * own process group, and an HTTP server on a second thread takes the page's POST reports. The main
 * thread samples the process tree's memory every 20 ms until the page reports it is done (or has
 * its first answer, under Until::FirstCommand) or the time bound runs out. The report handler and
 * the sampling loop share `result`, `tree`, `firstAt` and `done` under one mutex. When the loop
 * ends, the group is ended and reaped, the server stopped, and the timing marks read relative to
 * the start.
 */
#include "bench/BenchRun.h"

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "bench/ProcessTree.h"

extern char** environ;

namespace {

// Divisor that turns the process tree's resident figures into the Result's MB fields.
constexpr double kMegabyte = 1024.0 * 1024.0;

// Uses the wall clock, not a steady one, because the page's `first` report and the marks file are
// subtracted from this value and must count from the same epoch.
double epochMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement is never scanned again:
    // replacing "COUNT" with "5" in "COUNTCOUNT" gives "55".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// json::at throws when a key is missing, so a `done` report without every series field escapes the
// handler.
BenchRun::Series seriesOf(const nlohmann::json& value) {
    return {value.at("perSecond").get<double>(), value.at("median").get<double>(), value.at("p95").get<double>()};
}

// The child gets this process's environment with `extra` appended. argv[0] is taken as a path,
// because posix_spawn does not search PATH. Process group 0 makes the child's pid its group id,
// which is why endGroup can be given the pid. Returns -1 when the spawn fails.
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    for (const auto& [name, value] : extra) environment.push_back(name + "=" + value);
    std::vector<char*> argv;
    for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Ends the group and reaps every process of it, the engine's helpers too: they come to this
// process as their parent ends, so the next program starts on a machine no longer busy
// tearing this one down. Whatever has not ended after a few seconds is killed.
void endGroup(pid_t group) {
    kill(-group, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool killed = false;
    while (true) {
        // Drains the group without sleeping while there are processes to reap; waitpid fails once
        // none of the group is left, and SIGKILL is sent at most once.
        const pid_t reaped = waitpid(-group, nullptr, WNOHANG);
        if (reaped < 0) return;  // none of the group left
        if (reaped > 0) continue;
        if (!killed && std::chrono::steady_clock::now() > deadline) {
            kill(-group, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A missing or unreadable file counts as 0 lines.
long linesIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    return static_cast<long>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// Each line is "name value"; splitting at the last blank lets names hold spaces. Lines without a
// blank are skipped, and a repeated name keeps its last value. For example, "window shown 1500.5"
// with started 1000 gives 500.5.
std::map<std::string, double> marksSince(const std::filesystem::path& file, double started) {
    std::map<std::string, double> marks;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto blank = line.rfind(' ');
        if (blank == std::string::npos) continue;
        marks[line.substr(0, blank)] = std::strtod(line.c_str() + blank + 1, nullptr) - started;
    }
    return marks;
}

}  // namespace

std::optional<BenchRun::Result> BenchRun::run(const std::filesystem::path& pageTemplate,
                                              const std::filesystem::path& page, std::vector<std::string> command,
                                              const std::vector<std::pair<std::string, std::string>>& environment,
                                              int count, double boundSeconds,
                                              const std::optional<std::filesystem::path>& paintLog,
                                              const std::filesystem::path& marks, Until until) {
    std::mutex mutex;
    Result result;
    std::optional<ProcessTree> tree;
    long memoryBefore = 0;
    long paintsBefore = 0;
    const auto paintsSoFar = [&] { return paintLog ? linesIn(*paintLog) : 0L; };
    double firstAt = 0;
    bool done = false;

    httplib::Server server;
    // The routes are the report names, e.g. /memory-before. The memory reports rely on `tree`,
    // which is emplaced under the same mutex right after the spawn.
    server.Post(R"(/(\w[\w-]*))", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex);
        const auto what = request.matches[1].str();
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (what == "first") firstAt = body.get<double>();
        if (what == "memory-before") {
            memoryBefore = tree->rootResident();
            paintsBefore = paintsSoFar();
        }
        if (what == "memory-after") {
            result.uiGrowthMb = (tree->rootResident() - memoryBefore) / kMegabyte;
            result.nativePaints = static_cast<double>(paintsSoFar() - paintsBefore);
        }
        if (what == "done") {
            result.afterLaunch = seriesOf(body.at("afterLaunch"));
            result.location = seriesOf(body.at("location"));
            result.iframe = seriesOf(body.at("iframe"));
            result.large = seriesOf(body.at("large"));
            done = true;
        }
        response.set_header("Access-Control-Allow-Origin", "*");
        response.set_content("{}", "application/json");
    });
    // The OS picks the port; binding before listening makes it known before the template is
    // filled.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    std::ifstream in(pageTemplate);
    std::stringstream text;
    text << in.rdbuf();
    auto filled = replaced(text.str(), "REPORT_ADDRESS", "http://127.0.0.1:" + std::to_string(port));
    // LARGE_COUNT is replaced before COUNT, which is part of it. For example, count 2000 gives 200
    // and count 50 gives 10.
    filled = replaced(filled, "LARGE_COUNT", std::to_string(std::max(10, count / 10)));
    filled = replaced(filled, "COUNT", std::to_string(count));
    std::ofstream(page) << filled;
    for (auto& argument : command) {
        if (argument == "PAGE") argument = "file://" + page.string();
    }

    prctl(PR_SET_CHILD_SUBREAPER, 1);  // the program's helpers are reaped here, see endGroup
    const double started = epochMilliseconds();
    const pid_t pid = spawn(command, environment);
    bool finished = false;
    if (pid > 0) {
        {
            const std::lock_guard lock(mutex);
            tree.emplace(pid);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            {
                const std::lock_guard lock(mutex);
                // The tree peak is the largest 20 ms sample; the UI peak is read from rootPeak
                // once, at the finish.
                result.treePeakMb = std::max(result.treePeakMb, tree->treeResident() / kMegabyte);
                if (done || (until == Until::FirstCommand && firstAt != 0)) {
                    result.uiPeakMb = tree->rootPeak() / kMegabyte;
                    finished = true;
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Runs on timeout as well, so a program that never finished is still ended.
        endGroup(pid);
    }
    server.stop();
    serving.join();
    // A failed spawn also lands here, because `finished` stays false.
    if (!finished) {
        std::cerr << "bench: " << command.front() << " did not finish the page\n";
        return std::nullopt;
    }
    result.firstCommandMs = firstAt - started;
    result.launchMarksMs = marksSince(marks, started);
    return result;
}
