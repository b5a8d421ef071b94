#include "platform/web/NavigationPolicy.h"

#include <algorithm>
#include <optional>

#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"

namespace web {

namespace {

// Scheme, host and port of a URL or an allowed origin, the first two lower-cased.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

bool isDecimal(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Nothing when the text has no host, or one a browser would read otherwise or not at all: a
// backslash in the authority is "/" to a browser, so in "https://evil.com\.qq.com/" it loads
// evil.com whatever the rest says; a port that is not a number makes the URL invalid.
std::optional<Origin> originOf(std::string_view text) {
    const auto url = ns::Url::parse(text);
    if (!url || url->host().empty() || url->authority().find('\\') != std::string::npos ||
        url->host().find('\\') != std::string::npos || !isDecimal(url->port())) {
        return std::nullopt;
    }
    return Origin{ns::Text::lowercased(url->scheme()), ns::Text::lowercased(url->host()),
                  url->port()};
}

// "https://*.example.com" takes the subdomains of example.com, not example.com itself.
bool originMatches(const std::string& allowed, const Origin& origin) {
    if (allowed == "*") return true;
    const auto pattern = originOf(allowed);
    if (!pattern || pattern->scheme != origin.scheme || pattern->port != origin.port) return false;
    if (!pattern->host.starts_with("*.")) return pattern->host == origin.host;
    const auto domain = std::string_view(pattern->host).substr(1);  // ".example.com"
    return origin.host.size() > domain.size() && origin.host.ends_with(domain);
}

bool isInside(const std::filesystem::path& file, const std::filesystem::path& root) {
    auto fileIt = file.begin();
    for (const auto& part : root) {
        if (part.empty()) continue;
        if (fileIt == file.end() || *fileIt != part) return false;
        ++fileIt;
    }
    return true;
}

}  // namespace

NavigationPolicy::NavigationPolicy(std::filesystem::path bundleRoot,
                                   std::vector<std::string> allowedOrigins)
    : allowedOrigins_(std::move(allowedOrigins)) {
    std::error_code error;
    bundleRoot_ = std::filesystem::weakly_canonical(bundleRoot, error);
}

bool NavigationPolicy::allows(std::string_view url) const {
    if (url == "about:blank") return true;
    return isFileInsideBundle(url) || isFromAllowedOrigin(url);
}

bool NavigationPolicy::isFileInsideBundle(std::string_view url) const {
    const auto parsed = ns::Url::parse(url);
    if (!parsed || ns::Text::lowercased(parsed->scheme()) != "file" || bundleRoot_.empty()) {
        return false;
    }
    if (!parsed->host().empty() && parsed->host() != "localhost") return false;
    std::error_code error;
    const auto file = std::filesystem::weakly_canonical(parsed->path(), error);
    return !error && isInside(file, bundleRoot_);
}

bool NavigationPolicy::isFromAllowedOrigin(std::string_view url) const {
    // Only network origins: a file URL has no host and never counts as an allowed origin.
    const auto origin = originOf(url);
    if (!origin || origin->scheme == "file") return false;
    return std::any_of(allowedOrigins_.begin(), allowedOrigins_.end(),
                       [&](const std::string& allowed) { return originMatches(allowed, *origin); });
}

}  // namespace web
