#include "platform/foundation/TimingMarks.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace ns {

namespace {

const char* marksFile() {
    static const char* file = [] {
        const char* named = std::getenv("DIZUVODOVA_TIMING_MARKS");
        return named && *named ? named : nullptr;
    }();
    return file;
}

}  // namespace

void TimingMarks::mark(std::string_view name) {
    const char* file = marksFile();
    if (!file) return;
    // A step that runs again later (a second page load) is not the launch's any more.
    static std::set<std::string, std::less<>> marked;
    if (marked.contains(name)) return;
    marked.emplace(name);
    using namespace std::chrono;
    const auto now = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
    std::ofstream(file, std::ios::app) << name << ' ' << std::fixed << now << '\n';
}

}  // namespace ns
