#pragma once

#include <sys/types.h>

#include <vector>

// Memory of a process and of the processes it started (the web engine's), read from /proc.
class ProcessTree {
public:
    explicit ProcessTree(pid_t root) : root_(root) {}

    // Resident memory now, in bytes: of the root alone, and of the root and its descendants.
    long rootResident() const { return statusField(root_, "VmRSS:"); }
    long treeResident() const;
    // The root's peak resident memory so far, in bytes.
    long rootPeak() const { return statusField(root_, "VmHWM:"); }

private:
    static long statusField(pid_t pid, const char* field);
    std::vector<pid_t> members() const;

    pid_t root_;
};
