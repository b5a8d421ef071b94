/*
 * Keeps the application's preferences as a JSON object mirrored in a binary property-list file
 * under Library/Preferences, named by the bundle identifier. Loading clears temporaries left by
 * interrupted writes, then reads the file or moves an unreadable one aside. Each change works on a
 * copy, serializes it and commits it: the bytes go to a temporary file, which is fsynced and
 * renamed over the file, and then the folder is fsynced too.
 */
#include "platform/foundation/UserDefaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace ns {

namespace {

using json = nlohmann::json;

std::filesystem::path standardFile() {
    // library() creates the folders, so computing the name also makes sure the Preferences parent
    // chain exists.
    const std::string name = Bundle::main().bundleIdentifier().value_or("dizuvodova");
    return Sandbox::shared().library() / "Preferences" / (name + ".plist");
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // An interrupted write is retried. A zero-byte write counts as failure so the loop cannot
        // spin forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The name mkstemp gives a temporary of the file: "<file name>." and six letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& fileName) {
    constexpr std::size_t kSuffix = 6;
    // Example: for "x.plist" a temporary is 7 + 1 + 6 = 14 characters, such as "x.plist.a1B2c3".
    if (name.size() != fileName.size() + 1 + kSuffix || !name.starts_with(fileName + ".")) {
        return false;
    }
    return std::all_of(name.end() - kSuffix, name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A rename is durable only once the folder that holds the name is.
bool syncFolder(const std::filesystem::path& folder) {
    // Opening the folder read-only is enough to fsync it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(standardFile());
    // The path is recomputed on every call. When the sandbox home or bundle identifier has
    // changed, the same static object is reassigned from the new file, so earlier references see
    // the new contents.
    if (auto file = standardFile(); file != defaults.file_) defaults = UserDefaults(file);
    return defaults;
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void UserDefaults::load() {
    // Runs even when the file does not exist, since a write can die before its first rename.
    removeStaleTemporaries();
    std::error_code error;
    // A missing file leaves values_ untouched.
    if (!std::filesystem::exists(file_, error)) return;
    auto contents = PropertyList::read(file_);
    if (contents && contents->is_object()) {
        values_ = std::move(*contents);
        return;
    }
    // A file that cannot be read as a dictionary is moved aside rather than overwritten by the
    // next save.
    keepAside();
}

// A write killed between creating its temporary file and the rename leaves the temporary
// behind; nothing else writes names of that pattern, so the next load clears them.
void UserDefaults::removeStaleTemporaries() const {
    const std::string fileName = file_.filename().string();
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    // With an error code, a missing or unreadable folder gives no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), error)) {
        const auto name = entry.path().filename().string();
        if (isTemporaryOf(name, fileName)) stale.push_back(entry.path());
    }
    // Paths are collected first so that the folder is not changed while it is being iterated.
    for (const auto& path : stale) std::filesystem::remove(path, error);
    if (!stale.empty()) {
        log("user defaults: removed " + std::to_string(stale.size()) +
            " temporary file(s) left by an interrupted write");
    }
}

void UserDefaults::keepAside() const {
    const auto aside = File::asideName(file_);
    std::error_code error;
    // After the rename the next load starts without the file. If the rename fails, the file stays
    // where it is and is tried again on the next load.
    std::filesystem::rename(file_, aside, error);
    if (error) {
        log("user defaults: unreadable " + file_.string() +
            ", cannot move it aside: " + error.message());
    } else {
        log("user defaults: unreadable " + file_.string() + ", kept as " + aside.string());
    }
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const {
    return Value::integerValue(Value::member(values_, key));
}

bool UserDefaults::setInteger(std::int64_t value, const std::string& key) {
    return setObject(value, key);
}

bool UserDefaults::boolForKey(const std::string& key) const {
    const json& value = Value::member(values_, key);
    if (value.is_string()) {
        // Case is ignored, so "YES" and "False" are read as words. Any other string falls back to
        // its integer reading being non-zero.
        const std::string text = Text::lowercased(value.get<std::string>());
        if (text == "yes" || text == "true") return true;
        if (text == "no" || text == "false") return false;
        return Value::integerValue(value) != 0;
    }
    return Value::boolValue(value);
}

bool UserDefaults::setBool(bool value, const std::string& key) {
    return setObject(value, key);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    const json& value = Value::member(values_, key);
    // Numbers and booleans are given as text through Value::description. Arrays, objects and null
    // give nothing.
    if (value.is_string() || value.is_number() || value.is_boolean()) {
        return Value::description(value);
    }
    return std::nullopt;
}

bool UserDefaults::setString(const std::string& value, const std::string& key) {
    return setObject(value, key);
}

std::optional<json> UserDefaults::dictionaryForKey(const std::string& key) const {
    const json& value = Value::member(values_, key);
    if (!value.is_object()) return std::nullopt;
    return value;
}

json UserDefaults::objectForKey(const std::string& key) const {
    return Value::member(values_, key);
}

bool UserDefaults::setObject(const json& value, const std::string& key) {
    // An equal value writes nothing and reports success.
    if (const auto found = values_.find(key); found != values_.end() && *found == value) {
        return true;
    }
    // Works on a copy, so values_ changes only when save accepts the new dictionary.
    json changed = values_;
    changed[key] = value;
    return save(changed, key);
}

bool UserDefaults::removeObjectForKey(const std::string& key) {
    // A missing key writes nothing and reports success.
    if (!values_.contains(key)) return true;
    json changed = values_;
    changed.erase(key);
    return save(changed, key);
}

bool UserDefaults::save(const json& values, const std::string& key) {
    using Outcome = PropertyList::Serialized::Outcome;
    const auto list = PropertyList::serialize(values, PropertyList::Format::Binary);
    switch (list.outcome) {
        // values_ keeps its old contents, so the value is dropped.
        case Outcome::NoPropertyListForm:
            log("user defaults: refused a value without a property-list form");
            return false;
        case Outcome::PastTheLimits:
        case Outcome::WriterFailed:
            // The new values are kept in memory while the file stays as it was. The caller still
            // gets false.
            values_ = values;
            log("user defaults: \"" + key + "\" is held for this run only, " + file_.string() +
                " keeps what it held");
            return false;
        case Outcome::Written:
            // values_ is updated before the write, so a failed write leaves memory ahead of the
            // file.
            values_ = values;
            return writeFile(list.bytes);
    }
    return false;
}

bool UserDefaults::writeFile(const std::string& bytes) const {
    Sandbox::createPrivateFolder(file_.parent_path());
    // The temporary sits in the same folder, so the rename stays within one file system and swaps
    // the name in one step.
    std::string temporary = file_.string() + ".XXXXXX";
    // mkstemp replaces the six X's in place and creates the file exclusively.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("user defaults: cannot create a file next to " + file_.string() + ": " +
            std::strerror(errno));
        return false;
    }
    // The data is fsynced before the rename, so the new name never points at unwritten bytes.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file_.c_str()) != 0) {
        log("user defaults: cannot write " + file_.string() + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // By this point the rename has already happened. A failure here only means the new name may
    // not survive a crash.
    if (!syncFolder(file_.parent_path())) {
        log("user defaults: cannot sync the folder of " + file_.string() + ": " +
            std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace ns
