#include "platform/foundation/Bundle.h"

#include "platform/foundation/Log.h"

namespace ns {

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

void Bundle::setRoot(std::filesystem::path root) { root_ = std::move(root); }

std::filesystem::path Bundle::pathForResource(const std::string& relativePath) const {
    const std::filesystem::path relative(relativePath);
    for (const auto& part : relative) {
        if (part == "..") {
            log("bundle: refused resource path " + relativePath);
            return {};
        }
    }
    if (relative.is_absolute() || relativePath.empty()) return {};
    auto full = root_ / relative;
    std::error_code error;
    return std::filesystem::exists(full, error) ? full : std::filesystem::path{};
}

}  // namespace ns
