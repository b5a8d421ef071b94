#include "platform/foundation/File.h"

#include <fstream>
#include <sstream>

namespace ns {

std::optional<std::string> File::read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // Copied buffer by buffer: a character at a time takes minutes for an executable of a
    // sanitized build.
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::filesystem::path File::asideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file.string() + ".unreadable";
    std::error_code error;
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = file.string() + ".unreadable-" + std::to_string(n);
    }
    return aside;
}

}  // namespace ns
