#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ns {

// Whole files read in one piece.
class File {
public:
    // The file's bytes; nothing when it cannot be opened.
    static std::optional<std::string> read(const std::filesystem::path& path);
};

}  // namespace ns
