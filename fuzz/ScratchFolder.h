#pragma once

#include <filesystem>

namespace fuzzing {

// One private folder for the whole fuzzing process, emptied before each input. It lives on
// /dev/shm when there is one, so the writes' fsync costs nothing; it is left behind on exit
// (libFuzzer ends the process without running destructors).
class ScratchFolder {
public:
    // The folder, empty.
    static const std::filesystem::path& fresh();
};

}  // namespace fuzzing
