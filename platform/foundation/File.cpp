#include "platform/foundation/File.h"

#include <fstream>
#include <limits>

#include "platform/foundation/Log.h"

namespace ns {

std::optional<std::string> File::read(const std::filesystem::path& path) {
    return read(path, std::numeric_limits<std::uintmax_t>::max());
}

std::optional<std::string> File::read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // A folder opens as a stream and fails only on reading; a pipe would wait for a writer.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // The size is checked before reading and again as the file is read, should it grow.
    const auto tooLarge = [&](std::uintmax_t size) {
        if (size <= maxBytes) return false;
        log("file: " + path.string() + " is larger than " + std::to_string(maxBytes) +
            " bytes, not read");
        return true;
    };
    if (const auto size = std::filesystem::file_size(path, error); !error && tooLarge(size)) {
        return std::nullopt;
    }
    // The stream's own reads turn a failure into its bad bit instead of an exception.
    std::string bytes;
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (tooLarge(bytes.size())) return std::nullopt;
    }
    if (file.bad()) return std::nullopt;
    return bytes;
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
