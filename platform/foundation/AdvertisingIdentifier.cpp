/*
 * Answers the device's identifier. current returns the UUID text kept in the Library folder when
 * it reads back as well-formed; otherwise it makes a new upper-case UUID and writes it there as a
 * private file. When that write fails, the new value is held for the rest of the run.
 */
#include "platform/foundation/AdvertisingIdentifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Uuid.h"

namespace ns {

namespace {

constexpr const char* kKeptFile = "advertising-identifier";
constexpr std::size_t kUuidTextLength = 36;

bool writePrivateFile(const std::filesystem::path& path, const std::string& content) {
    // O_NOFOLLOW makes the open fail when the path is a symbolic link. O_TRUNC drops any earlier
    // content. A short write or a failed close both count as failure.
    int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    bool written =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    return ::close(fd) == 0 && written;
}

// Only a UUID's text is taken back from the file: what else lies there (other bytes, zero bytes,
// a file of any size) is replaced rather than sent as the device's identifier.
bool isUuidText(std::string_view text) {
    if (text.size() != kUuidTextLength) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Dashes sit at 8, 13, 18 and 23, the 8-4-4-4-12 shape. Hex digits of either case pass, so
        // a lower-case kept identifier is returned as it stands.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

std::string upperCaseUuid() {
    auto made = Uuid::newString();
    std::transform(made.begin(), made.end(), made.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return made;
}

}  // namespace

std::string AdvertisingIdentifier::current() {
    static std::optional<std::string> unsaved;
    // This is set only after a failed write, so later calls skip the file and repeat that same
    // identifier.
    if (unsaved) return *unsaved;
    auto path = Sandbox::shared().library() / kKeptFile;
    if (auto kept = File::read(path, kUuidTextLength); kept && isUuidText(*kept)) return *kept;
    auto made = upperCaseUuid();
    if (!writePrivateFile(path, made)) {
        log("advertising identifier: cannot keep it in " + path.string());
        unsaved = made;
    }
    return made;
}

}  // namespace ns
