#include "platform/foundation/File.h"

#include <fstream>
#include <iterator>

namespace ns {

std::optional<std::string> File::read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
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
