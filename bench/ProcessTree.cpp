/*
 * Adds up the resident memory of a process and all its descendants from /proc. members maps each
 * numeric /proc entry's parent id to its child, then walks outward from the root; treeResident
 * sums each member's VmRSS through statusField, which turns the kilobyte value into bytes.
 */
#include "bench/ProcessTree.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

long ProcessTree::statusField(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind at position 0 matches only lines that begin with the field name.
        if (line.rfind(field, 0) != 0) continue;
        std::istringstream value(line.substr(std::string(field).size()));
        long kilobytes = 0;
        value >> kilobytes;
        return kilobytes * 1024;
    }
    // A process that has exited, or a field that is absent, counts as 0 bytes.
    return 0;
}

std::vector<pid_t> ProcessTree::members() const {
    std::multimap<pid_t, pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        children.emplace(parent, std::stoi(name));
    }
    std::vector<pid_t> found{root_};
    // The loop indexes rather than iterates because push_back may reallocate found; each appended
    // child is itself expanded later, so the walk goes breadth-first.
    for (std::size_t at = 0; at < found.size(); ++at) {
        const auto [first, last] = children.equal_range(found[at]);
        for (auto it = first; it != last; ++it) found.push_back(it->second);
    }
    return found;
}

long ProcessTree::treeResident() const {
    long total = 0;
    for (const pid_t pid : members()) total += statusField(pid, "VmRSS:");
    return total;
}
