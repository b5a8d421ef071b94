#include "platform/web/NavigationPolicy.h"

#include <algorithm>

#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"

namespace web {

namespace {

// "scheme://host[:port]" of a URL or an origin, lower-cased; "" when it has no host. A
// backslash in the authority counts as none: browsers read it as "/", so in
// "https://evil.com\.qq.com/" they load evil.com, whatever the rest of the text says.
std::string originOf(std::string_view text) {
    const auto url = ns::Url::parse(text);
    if (!url || url->host().empty() || url->authority().find('\\') != std::string::npos ||
        url->host().find('\\') != std::string::npos) {
        return {};
    }
    std::string origin =
        ns::Text::lowercased(url->scheme()) + "://" + ns::Text::lowercased(url->host());
    if (!url->port().empty()) origin += ":" + url->port();
    return origin;
}

bool originMatches(const std::string& allowed, const std::string& origin) {
    if (allowed == "*") return true;
    const auto pattern = originOf(allowed);
    if (pattern.empty() || origin.empty()) return false;
    const auto wildcard = pattern.find("://*.");
    if (wildcard == std::string::npos) return pattern == origin;
    const auto scheme = pattern.substr(0, wildcard + 3);
    const auto domain = pattern.substr(wildcard + 4);  // ".example.com"
    return origin.starts_with(scheme) && origin.size() > scheme.size() + domain.size() &&
           origin.ends_with(domain);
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
    if (origin.empty() || origin.starts_with("file://")) return false;
    return std::any_of(allowedOrigins_.begin(), allowedOrigins_.end(),
                       [&](const std::string& allowed) { return originMatches(allowed, origin); });
}

}  // namespace web
