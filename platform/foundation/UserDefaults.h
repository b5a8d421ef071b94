#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ns {

// Small persistent values under keys, kept in one property-list file that every change rewrites
// whole (written to a temporary file, then renamed over the old one and the folder synced, so a
// crash leaves either the old or the new file; temporaries a crash left behind are removed on
// loading). A file that cannot be read is logged, renamed aside
// ("<file>.unreadable", "<file>.unreadable-2", ...) and replaced by empty defaults.
// Reads follow the phone platform: an absent integer is 0, a text "5" read as integer is 5.
// Setters answer whether the change reached the file: false when the value has no
// property-list form, such as a text that is not UTF-8 or holds U+0000 (nothing changes), or
// the file could not be written (the value is still held for this run). A change that would
// take the defaults past a property list's limits (PropertyList::kMaxValues, kMaxTextBytes) is
// not written either: the next launch's reader would refuse the whole file and every default
// with it. The file keeps the last defaults it could hold, and the value is held for this run
// like one whose file could not be written, with one line logged that it will not outlast the
// run. Main thread only.
class UserDefaults {
public:
    // The application's defaults: Library/Preferences/<bundle identifier>.plist in the sandbox
    // ("dizuvodova.plist" without an identifier). Reloaded from the new place when the sandbox
    // home or the identifier has changed since the last call; the reference stays valid.
    static UserDefaults& standard();

    explicit UserDefaults(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    std::int64_t integerForKey(const std::string& key) const;
    bool setInteger(std::int64_t value, const std::string& key);
    // Numbers are true when not zero; texts "YES" or "true" (any case) are true, "NO" or
    // "false" false, others by their integer value.
    bool boolForKey(const std::string& key) const;
    bool setBool(bool value, const std::string& key);
    // Texts, and numbers in their text form; nothing otherwise.
    std::optional<std::string> stringForKey(const std::string& key) const;
    bool setString(const std::string& value, const std::string& key);
    std::optional<nlohmann::json> dictionaryForKey(const std::string& key) const;
    // Null when absent.
    nlohmann::json objectForKey(const std::string& key) const;
    // Refuses null (alone or inside the value): a property list cannot hold it.
    bool setObject(const nlohmann::json& value, const std::string& key);
    bool removeObjectForKey(const std::string& key);

private:
    void load();
    void removeStaleTemporaries() const;
    void keepAside() const;
    // Takes `values` (changed at `key`) as the defaults and writes them; whether they reached
    // the file.
    bool save(const nlohmann::json& values, const std::string& key);
    bool writeFile(const std::string& bytes) const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace ns
