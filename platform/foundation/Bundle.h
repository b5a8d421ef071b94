#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ns {

// The application's read-only resources: a root folder (resources/ of the source tree by
// default; `--bundle` or a test sets another). Paths are relative to the root.
class Bundle {
public:
    static Bundle& main();

    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The file's path when it exists inside the bundle, else an empty path. Refuses paths that
    // would leave the root ("..", absolute).
    std::filesystem::path pathForResource(const std::string& relativePath) const;

    // A property list inside the bundle (such as "ZE_Channel.plist") as JSON; nothing when the
    // file is missing or unreadable (the latter logged).
    std::optional<nlohmann::json> propertyList(const std::string& relativePath) const;

    // "Info.plist" at the root; an empty object when it is missing or not a dictionary.
    nlohmann::json infoDictionary() const;
    // The Info.plist entry; null when absent.
    nlohmann::json objectForInfoDictionaryKey(const std::string& key) const;
    // "CFBundleIdentifier" when it is a text.
    std::optional<std::string> bundleIdentifier() const;

    // The text for `key` in the strings table "<table>.strings" at the root: a property-list
    // dictionary (XML or binary) of texts by key. The key itself when the table or the entry
    // is missing.
    std::string localizedString(const std::string& key,
                                const std::string& table = "Localizable") const;

private:
    std::filesystem::path root_;
};

}  // namespace ns
