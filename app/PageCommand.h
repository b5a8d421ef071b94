#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Url.h"

// A navigation of the game page to the application's own scheme, read as a command: the host
// names it, the path components carry its arguments (component 0 is the root "/", argument 1
// is the first component after the host, escapes decoded).
class PageCommand {
public:
    static constexpr std::string_view kScheme = "dizuvodova";

    // Whether the URL's scheme is exactly the application's (letter case counts).
    static bool isCommandUrl(std::string_view url);
    // Nothing when the URL cannot be read.
    static std::optional<PageCommand> parse(std::string_view url);

    const std::string& name() const { return url_.host(); }
    const std::vector<std::string>& components() const { return url_.pathComponents(); }
    // Argument 1 and up; nothing when the URL has no such component.
    std::optional<std::string> argument(std::size_t index) const;

private:
    // The URL is read once; the command keeps it as parsed.
    explicit PageCommand(ns::Url url) : url_(std::move(url)) {}

    ns::Url url_;
};
