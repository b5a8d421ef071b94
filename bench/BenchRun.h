#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One run of a program on the bench page: it starts the program in a process group of its
// own, answers the page's reports on 127.0.0.1, follows the memory of the program's process
// tree until the page is done, then ends the group.
class BenchRun {
public:
    struct Series {
        double perSecond = 0;
        double medianMs = 0;
        double p95Ms = 0;
    };
    struct Result {
        Series afterLaunch;  // by location, right after the first command
        Series location;
        Series iframe;
        Series large;
        double firstCommandMs = 0;  // from the program's start to the first answer in the page
        double treePeakMb = 0;
        double uiPeakMb = 0;
        double uiGrowthMb = 0;  // over 10,000 round trips after a warm-up
        double nativePaints = 0;  // over the same round trips, from the paint log
        std::map<std::string, double> launchMarksMs;  // each timing mark, from the program's start
    };

    // How far the page is followed: to its report of the first command's answer (the launch
    // alone), or through every series.
    enum class Until { FirstCommand, Done };

    // The page file is written with the report address filled in; the program's command line
    // gets the page's URL wherever an argument reads "PAGE". `paintLog`, when the program keeps
    // one (a line a paint), is counted over the 10,000 round trips; `marks`, the file the program
    // writes its timing marks to (DIZUVODOVA_TIMING_MARKS), is read when it ends. Followed only
    // to the first command, a run has its first command, its peak so far and its marks.
    static std::optional<Result> run(const std::filesystem::path& pageTemplate, const std::filesystem::path& page,
                                     std::vector<std::string> command,
                                     const std::vector<std::pair<std::string, std::string>>& environment,
                                     int count, double boundSeconds,
                                     const std::optional<std::filesystem::path>& paintLog,
                                     const std::filesystem::path& marks, Until until = Until::Done);
};
