#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace web {

// The hybrid container's configuration file ("config.xml" in the bundle):
//   <widget>
//     <content src="index.html"/>                        start page (default "index.html")
//     <preference name="..." value="..."/>               preferences
//     <access origin="https://example.com"/>             origins the page may navigate to
//     <feature name="X"><param name="package" value="Y"/></feature>   plug-in map X -> Y
//   </widget>
struct ContainerConfig {
    std::string startPage = "index.html";
    std::map<std::string, std::string> preferences;
    std::vector<std::string> allowedOrigins;
    std::map<std::string, std::string> plugins;

    // A configuration is a few kilobytes; a file past this is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // Nothing (logged) when the file is missing, past kMaxFileBytes or not well-formed XML.
    static std::optional<ContainerConfig> read(const std::filesystem::path& file);
    static std::optional<ContainerConfig> parse(const std::string& xml);
};

}  // namespace web
