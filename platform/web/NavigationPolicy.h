#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// Which navigations the container lets the web view load: files inside the bundle, and
// pages of the allowed origins ("*" for any; "https://*.example.com" for its subdomains).
class NavigationPolicy {
public:
    NavigationPolicy(std::filesystem::path bundleRoot, std::vector<std::string> allowedOrigins);

    bool allows(std::string_view url) const;

private:
    bool isFileInsideBundle(std::string_view url) const;
    bool isFromAllowedOrigin(std::string_view url) const;

    std::filesystem::path bundleRoot_;
    std::vector<std::string> allowedOrigins_;
};

}  // namespace web
