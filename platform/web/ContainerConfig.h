#pragma once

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

    // Nothing (logged) when the file is missing or not well-formed XML.
    static std::optional<ContainerConfig> read(const std::filesystem::path& file);
    static std::optional<ContainerConfig> parse(const std::string& xml);
};

}  // namespace web
