/*
 * Resolves resource paths under one root folder and reads property lists from it. infoDictionary,
 * the identifier lookup and localizedString all go through propertyList, which goes through
 * pathForResource, so every read passes the same path check. Nothing is cached: each call reads
 * the file again.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

namespace ns {

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

void Bundle::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
}

std::filesystem::path Bundle::pathForResource(const std::string& relativePath) const {
    const std::filesystem::path relative(relativePath);
    // Every component is checked, so "a/../../x" is refused even though it begins like a relative
    // path inside the root.
    for (const auto& part : relative) {
        if (part == "..") {
            log("bundle: refused resource path " + relativePath);
            return {};
        }
    }
    // An empty path would otherwise resolve to the root folder itself.
    if (relative.is_absolute() || relativePath.empty()) return {};
    auto full = root_ / relative;
    std::error_code error;
    // An error from exists counts as a missing file rather than throwing.
    return std::filesystem::exists(full, error) ? full : std::filesystem::path{};
}

std::optional<nlohmann::json> Bundle::propertyList(const std::string& relativePath) const {
    const auto file = pathForResource(relativePath);
    if (file.empty()) return std::nullopt;
    auto contents = PropertyList::read(file);
    if (!contents) log("bundle: unreadable property list " + relativePath);
    return contents;
}

nlohmann::json Bundle::infoDictionary() const {
    auto info = propertyList("Info.plist");
    // A list whose top is an array or a scalar falls back to the empty object too.
    return info && info->is_object() ? std::move(*info) : nlohmann::json::object();
}

nlohmann::json Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    return Value::member(infoDictionary(), key);
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    return Value::stringForKey(infoDictionary(), "CFBundleIdentifier");
}

std::string Bundle::localizedString(const std::string& key, const std::string& table) const {
    const auto strings = propertyList(table + ".strings");
    if (!strings) return key;
    return Value::stringForKey(*strings, key).value_or(key);
}

}  // namespace ns
