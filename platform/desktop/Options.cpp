/*
 * Turns the arguments after the program name into an Options value, or into the first error found.
 * parse walks them left to right: flags set booleans, names that takesValue lists consume the next
 * argument and pass it to applyValue, which checks and stores it, and anything else that does not
 * start with a dash is kept as a URL. A repeated option overwrites its earlier value. Once every
 * argument is read, a screenshot without an exit time is refused, so the order of the two options
 * does not matter.
 */
#include "platform/desktop/Options.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace desktop {

namespace {

// The usage text and the --scale error both spell this bound out as 4, so they must change with
// it.
constexpr int kLargestScale = 4;
// 24 × 3600 = 86400 seconds, the longest --exit-after accepted.
constexpr double kLongestRunSeconds = 24 * 3600;

// from_chars must consume the whole text, so "2x", " 2", "3.0" and the empty text give nothing,
// and so does a number that overflows int.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// from_chars also accepts "inf" and "nan", hence the isfinite test; "1e3" passes as 1000.
std::optional<double> seconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Applies one option with its value; an error text when the value does not fit.
std::optional<std::string> applyValue(Options& options, std::string_view name, const std::string& value) {
    // The device, scale and exit-after checks come before the empty-value test, so an empty value
    // for them gets their own message.
    if (name == "--device") {
        static const std::map<std::string, DeviceClass, std::less<>> devices = {
            {"phone", DeviceClass::Phone}, {"tablet", DeviceClass::Tablet}};
        const auto found = devices.find(value);
        if (found == devices.end()) return "--device takes phone or tablet";
        options.device = found->second;
    } else if (name == "--scale") {
        const auto scale = wholeNumber(value);
        if (!scale || *scale < 1 || *scale > kLargestScale) return "--scale takes a whole number from 1 to 4";
        options.scale = scale;
    } else if (name == "--exit-after") {
        const auto after = seconds(value);
        if (!after || *after <= 0 || *after > kLongestRunSeconds) return "--exit-after takes a number of seconds above 0";
        options.exitAfterSeconds = after;
    } else if (value.empty()) {
        return std::string(name) + " takes a path";
    } else if (name == "--home") {
        options.home = value;
    } else if (name == "--bundle") {
        options.bundle = value;
    } else if (name == "--screenshot") {
        options.screenshot = value;
    } else if (name == "--alipay-client") {
        options.alipayClient = value;
    } else if (name == "--wechat-client") {
        options.wechatClient = value;
    }
    // A name matched by no branch returns no error; only the names takesValue lists ever get here.
    return std::nullopt;
}

// Must list exactly the names applyValue handles; a name listed here but not there would swallow
// its value silently.
bool takesValue(std::string_view name) {
    return name == "--device" || name == "--scale" || name == "--exit-after" || name == "--home" ||
           name == "--bundle" || name == "--screenshot" || name == "--alipay-client" ||
           name == "--wechat-client";
}

}  // namespace

std::variant<Options, OptionsError> Options::parse(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Help does not stop the walk, so a later bad option is still reported as an error.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--deliver-reminders") {
            options.deliverReminders = true;
        } else if (takesValue(argument)) {
            // A value option given as the last argument has nothing to take.
            if (i + 1 == arguments.size()) return OptionsError{std::string(argument) + " needs a value"};
            // The ++i consumes the next argument whatever it looks like, so "--home -x" takes "-x"
            // as the path.
            if (auto error = applyValue(options, argument, arguments[++i])) return OptionsError{*error};
        } else if (argument.starts_with("-")) {
            return OptionsError{"unknown option " + std::string(argument)};
        } else {
            options.urls.emplace_back(argument);
        }
    }
    if (options.screenshot && !options.exitAfterSeconds) {
        return OptionsError{"--screenshot needs --exit-after: the screenshot is taken when the time is up"};
    }
    return options;
}

// DIZUVODOVA_RESOURCES_DIR is fixed at build time and used only when --bundle was not given.
std::filesystem::path Options::bundleFolder() const { return bundle.value_or(DIZUVODOVA_RESOURCES_DIR); }

std::string Options::usage() {
    return "usage: dizuvodova [options] [URL...]\n"
           "  --device phone|tablet  the device to play (default phone, in landscape)\n"
           "  --scale N              pixels per point, 1 to 4 (default 2 on a phone, 1 on a tablet)\n"
           "  --home DIR             the application's own folder (documents, library, pictures)\n"
           "  --bundle DIR           the resources folder (default the source tree's resources/)\n"
           "  --screenshot FILE      write the window to a PNG file when --exit-after is up\n"
           "  --exit-after SECONDS   quit after this many seconds\n"
           "  --alipay-client PROG   the program that plays the Alipay client app (none: not installed)\n"
           "  --wechat-client PROG   the program that plays WeChat (none: not installed)\n"
           "  --deliver-reminders    show the reminders that are due and quit (the session's timer runs this)\n"
           "  --help                 show this text\n"
           "A URL (such as dizuvodova://...) is handed to the running application as an opened URL.\n";
}

}  // namespace desktop
