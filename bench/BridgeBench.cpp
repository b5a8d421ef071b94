// The bridge measured against a bare WebKitGTK window on one bench page: the two programs run
// by turns, nine times at each scale, and the medians of the two are set side by side. Run it
// under a display (xvfb-run). Options: --runs N (9), --count N round trips a series (2000);
// --launches N instead times N launches of each at each scale, each followed only to its first
// command (the launch's figures move between runs far more than its gap to the bare window).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "bench/BenchRun.h"

namespace {

namespace fs = std::filesystem;
using Result = BenchRun::Result;

constexpr double kBoundSeconds = 300;

// The resources with the bench page as the game's page.
fs::path makeBundle(const fs::path& folder) {
    const fs::path resources = DIZUVODOVA_RESOURCES_DIR;
    const auto bundle = folder / "bundle";
    fs::create_directories(bundle / "www-old");
    for (const auto& entry : fs::directory_iterator(resources)) {
        if (entry.path().filename() != "www-old") fs::create_symlink(entry.path(), bundle / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(resources / "www-old")) {
        if (entry.path().filename() != "index.html") {
            fs::create_symlink(entry.path(), bundle / "www-old" / entry.path().filename());
        }
    }
    return bundle;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Metric {
    const char* name;
    std::function<double(const Result&)> read;
    const char* target;  // of the ratio application / bare window, or of the application alone
};

const std::vector<Metric>& metrics() {
    static const std::vector<Metric> all = {
        {"round trips/s right after launch", [](const Result& r) { return r.afterLaunch.perSecond; }, ""},
        {"round trips/s, location", [](const Result& r) { return r.location.perSecond; }, ">= 0.95x"},
        {"  median latency ms", [](const Result& r) { return r.location.medianMs; }, ""},
        {"  p95 latency ms", [](const Result& r) { return r.location.p95Ms; }, "<= 1.2x"},
        {"round trips/s, iframe", [](const Result& r) { return r.iframe.perSecond; }, ">= 0.95x"},
        {"  median latency ms", [](const Result& r) { return r.iframe.medianMs; }, ""},
        {"  p95 latency ms", [](const Result& r) { return r.iframe.p95Ms; }, "<= 1.2x"},
        {"round trips/s, 100 KB argument", [](const Result& r) { return r.large.perSecond; }, ""},
        {"  median latency ms", [](const Result& r) { return r.large.medianMs; }, ""},
        {"  p95 latency ms", [](const Result& r) { return r.large.p95Ms; }, ""},
        {"first command after launch ms", [](const Result& r) { return r.firstCommandMs; }, "<= 1.05x"},
        {"whole-tree peak MB", [](const Result& r) { return r.treePeakMb; }, ""},
        {"UI-process peak MB", [](const Result& r) { return r.uiPeakMb; }, "<= 1.1x"},
        {"UI-process growth over 10,000 MB", [](const Result& r) { return r.uiGrowthMb; }, "<= bare"},
        {"native paints over 10,000", [](const Result& r) { return r.nativePaints; }, "app 0"},
    };
    return all;
}

std::vector<std::pair<std::string, std::string>> withPaintLog(
    std::vector<std::pair<std::string, std::string>> environment, const fs::path& log) {
    environment.emplace_back("DIZUVODOVA_PAINT_LOG", log.string());
    return environment;
}

std::vector<std::pair<std::string, std::string>> withMarks(
    std::vector<std::pair<std::string, std::string>> environment, const fs::path& marks) {
    environment.emplace_back("DIZUVODOVA_TIMING_MARKS", marks.string());
    return environment;
}

// Where the launch goes: each timing mark's median time from the start, in the order reached.
void printLaunchMarks(const std::vector<Result>& results, const char* program) {
    std::map<std::string, std::vector<double>> times;
    for (const auto& result : results) {
        for (const auto& [name, ms] : result.launchMarksMs) times[name].push_back(ms);
    }
    std::vector<std::pair<double, std::string>> ordered;
    for (const auto& [name, values] : times) ordered.emplace_back(median(values), name);
    std::sort(ordered.begin(), ordered.end());
    std::printf("  launch of the %s (ms from start, medians)\n", program);
    for (const auto& [ms, name] : ordered) std::printf("    %-30s %8.1f\n", name.c_str(), ms);
}

double medianOf(const std::vector<Result>& results, const std::function<double(const Result&)>& read) {
    std::vector<double> values;
    for (const auto& result : results) values.push_back(read(result));
    return median(values);
}

// The median of each application run's ratio to the bare window's run next to it: the machine's
// speed moves between runs, and a pair ran at nearly the same speed.
double medianPairRatio(const std::vector<Result>& app, const std::vector<Result>& bare,
                       const std::function<double(const Result&)>& read) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < app.size() && i < bare.size(); ++i) {
        if (read(bare[i]) != 0) ratios.push_back(read(app[i]) / read(bare[i]));
    }
    return median(ratios);
}

void printComparison(int scale, const std::vector<Result>& app, const std::vector<Result>& bare) {
    std::printf("\nscale %d (%zu runs each, medians)\n", scale, app.size());
    std::printf("%-34s %12s %12s %8s %9s   %s\n", "", "application", "bare window", "ratio", "by pairs", "target");
    for (const auto& metric : metrics()) {
        const double a = medianOf(app, metric.read), b = medianOf(bare, metric.read);
        std::printf("%-34s %12.2f %12.2f %7.2fx %8.2fx   %s\n", metric.name, a, b, b != 0 ? a / b : 0.0,
                    medianPairRatio(app, bare, metric.read), metric.target);
    }
    printLaunchMarks(app, "application");
    printLaunchMarks(bare, "bare window");
}

void printLaunchComparison(int scale, const std::vector<Result>& app, const std::vector<Result>& bare) {
    const auto firstCommand = [](const Result& r) { return r.firstCommandMs; };
    const double a = medianOf(app, firstCommand), b = medianOf(bare, firstCommand);
    std::printf("\nscale %d, launches only (%zu of each, by turns)\n", scale, app.size());
    std::printf("first command after launch ms: application %.1f, bare window %.1f, ratio %.3fx (target <= 1.05x)\n",
                a, b, a / b);
    std::printf("  median of each launch against the bare window's next to it: %.3fx\n",
                medianPairRatio(app, bare, firstCommand));
    printLaunchMarks(app, "application");
    printLaunchMarks(bare, "bare window");
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    int count = 2000;
    int launches = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") runs = std::atoi(argv[i + 1]);
        if (option == "--count") count = std::atoi(argv[i + 1]);
        if (option == "--launches") launches = std::atoi(argv[i + 1]);
    }
    const auto until = launches > 0 ? BenchRun::Until::FirstCommand : BenchRun::Until::Done;
    const int pairs = launches > 0 ? launches : runs;
    char folderTemplate[] = "/tmp/bridge-bench-XXXXXX";
    if (!mkdtemp(folderTemplate)) return 1;
    const fs::path folder = folderTemplate;
    const auto bundle = makeBundle(folder);
    const fs::path pageTemplate = DIZUVODOVA_BENCH_PAGE;
    // One pair of runs of each program, each from a fresh home folder: an instance of its own,
    // silent, with the engine's data in that folder. Which program goes first changes from pair
    // to pair, so neither always starts on the heels of the other.
    int made = 0;
    const auto runPair = [&](int scale, int pairCount) -> std::optional<std::pair<Result, Result>> {
        const bool bareFirst = made % 2 == 1;
        const auto home = folder / ("home-" + std::to_string(made++));
        fs::create_directories(home);  // the timing marks are written from the first moment on
        const std::vector<std::pair<std::string, std::string>> environment = {
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder / "no-bus").string()},
            {"DIZUVODOVA_SILENT", "1"},
            {"XDG_DATA_HOME", (home / "data").string()},
            {"XDG_CACHE_HOME", (home / "cache").string()},
        };
        const auto runOurs = [&] {
            return BenchRun::run(pageTemplate, bundle / "www-old" / "index.html",
                                 {DIZUVODOVA_APP_PROGRAM, "--bundle", bundle.string(), "--home", (home / "app").string(),
                                  "--scale", std::to_string(scale)},
                                 withMarks(withPaintLog(environment, home / "paints.log"), home / "marks.log"),
                                 pairCount, kBoundSeconds, home / "paints.log", home / "marks.log", until);
        };
        const auto runTheirs = [&] {
            return BenchRun::run(pageTemplate, folder / "bare.html",
                                 {DIZUVODOVA_BARE_PROGRAM, "PAGE", std::to_string(scale)},
                                 withMarks(environment, home / "bare-marks.log"), pairCount, kBoundSeconds,
                                 std::nullopt, home / "bare-marks.log", until);
        };
        std::optional<Result> ours, theirs;
        if (bareFirst) theirs = runTheirs();
        ours = runOurs();
        if (!bareFirst) theirs = runTheirs();
        if (!ours || !theirs) return std::nullopt;
        return std::pair{*ours, *theirs};
    };

    // The first runs fill the system's caches; they are not counted.
    runPair(2, 100);
    int status = 0;
    for (const int scale : {1, 2}) {
        std::vector<Result> app, bare;
        for (int run = 0; run < pairs; ++run) {
            const auto pair = runPair(scale, count);
            if (!pair) {
                status = 1;
                continue;
            }
            app.push_back(pair->first);
            bare.push_back(pair->second);
        }
        if (app.empty()) continue;
        if (launches > 0) {
            printLaunchComparison(scale, app, bare);
        } else {
            printComparison(scale, app, bare);
        }
    }
    fs::remove_all(folder);
    return status;
}
