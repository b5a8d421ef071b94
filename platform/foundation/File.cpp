#include "platform/foundation/File.h"

#include <fstream>
#include <iterator>

namespace ns {

std::optional<std::string> File::read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace ns
