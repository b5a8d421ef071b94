#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

enum class DeviceClass { Phone, Tablet };

// A command line that makes no sense, with the text to show.
struct OptionsError {
    std::string message;
};

// The desktop application's command line: which device to play, how large to draw it, where
// its folders are, an optional screenshot, and URLs to open (handed to the running instance
// when there is one).
struct Options {
    DeviceClass device = DeviceClass::Phone;
    std::optional<int> scale;  // pixels per point; the device's own when empty
    std::optional<std::filesystem::path> home;
    std::optional<std::filesystem::path> bundle;
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> exitAfterSeconds;
    std::optional<std::filesystem::path> alipayClient;  // opened with the client app's URL
    std::optional<std::filesystem::path> wechatClient;  // handed each shared picture
    bool deliverReminders = false;                       // no window: show due reminders, then quit
    bool help = false;
    std::vector<std::string> urls;

    // The resources folder: --bundle's, else the source tree's resources/.
    std::filesystem::path bundleFolder() const;

    // The arguments after the program name.
    static std::variant<Options, OptionsError> parse(const std::vector<std::string>& arguments);
    static std::string usage();
};

}  // namespace desktop
