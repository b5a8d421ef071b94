#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ns {

// Whole files read in one piece.
class File {
public:
    // The bytes of a regular file; nothing when there is none at the path or it cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path);
    // The same for a file of at most `maxBytes`; a larger one is refused (logged) without being
    // read whole, however large it is.
    static std::optional<std::string> read(const std::filesystem::path& path,
                                           std::uintmax_t maxBytes);
    // Where an unreadable file is kept instead of being lost: "<file>.unreadable", or
    // "<file>.unreadable-2", "-3", ... when that name is taken.
    static std::filesystem::path asideName(const std::filesystem::path& file);
};

}  // namespace ns
