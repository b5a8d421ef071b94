/*
 * Creates one scratch folder per process on first use, under /dev/shm when that is a directory and
 * otherwise in the system temp folder, and empties it on every later call.
 */
#include "fuzz/ScratchFolder.h"

#include <stdlib.h>

#include <string>

namespace fuzzing {

namespace {

std::filesystem::path makeFolder() {
    std::error_code error;
    const std::filesystem::path shared = "/dev/shm";
    const auto base = std::filesystem::is_directory(shared, error)
                          ? shared
                          : std::filesystem::temp_directory_path();
    std::string name = (base / "dizuvodova-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so name becomes the created path.
    if (!::mkdtemp(name.data())) abort();
    return name;
}

}  // namespace

const std::filesystem::path& ScratchFolder::fresh() {
    static const std::filesystem::path folder = makeFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
    return folder;
}

}  // namespace fuzzing
