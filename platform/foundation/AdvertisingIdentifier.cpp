#include "platform/foundation/AdvertisingIdentifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Uuid.h"

namespace ns {

namespace {

constexpr const char* kKeptFile = "advertising-identifier";
constexpr std::size_t kUuidTextLength = 36;

bool writePrivateFile(const std::filesystem::path& path, const std::string& content) {
    int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    bool written =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    return ::close(fd) == 0 && written;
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
    if (unsaved) return *unsaved;
    auto path = Sandbox::shared().library() / kKeptFile;
    if (auto kept = File::read(path); kept && kept->size() == kUuidTextLength) return *kept;
    auto made = upperCaseUuid();
    if (!writePrivateFile(path, made)) {
        log("advertising identifier: cannot keep it in " + path.string());
        unsaved = made;
    }
    return made;
}

}  // namespace ns
