#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace testing_support {

// What a hostile file holds, for the tables of files read from outside: its bytes, and for a
// file of gigabytes (which costs nothing on disk) a hole after them up to its size.
struct HostileContents {
    std::string name;
    std::string bytes;
    std::uintmax_t size = 0;  // when not 0, a hole follows the bytes up to this size

    // Writes them at the path, folders made and whatever was there replaced.
    void writeTo(const std::filesystem::path& file) const;
    // Whether the file holds them (a sparse one by its size and first bytes).
    bool areHeldBy(const std::filesystem::path& file) const;
};

}  // namespace testing_support
