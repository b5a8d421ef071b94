/*
 * Turns the container's config.xml into a ContainerConfig: read loads the file with a size limit,
 * parse checks that it is XML, and fromDocument copies the widget element's entries, leaving
 * defaults for whatever is absent. A document without a widget element parses to the default
 * configuration.
 */
#include "platform/web/ContainerConfig.h"

#include <pugixml.hpp>

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"

namespace web {

namespace {

ContainerConfig fromDocument(const pugi::xml_node& widget) {
    ContainerConfig config;
    // An empty src keeps the default start page.
    if (auto src = widget.child("content").attribute("src"); src && *src.value()) {
        config.startPage = src.value();
    }
    for (auto preference : widget.children("preference")) {
        // A repeated preference name keeps its last value; a missing name or value becomes the
        // empty string.
        config.preferences[preference.attribute("name").value()] =
            preference.attribute("value").value();
    }
    for (auto access : widget.children("access")) {
        if (auto origin = access.attribute("origin"); origin && *origin.value()) {
            config.allowedOrigins.emplace_back(origin.value());
        }
    }
    for (auto feature : widget.children("feature")) {
        // The value comes from the feature's first param child, whatever that param's name is.
        config.plugins[feature.attribute("name").value()] =
            feature.child("param").attribute("value").value();
    }
    return config;
}

}  // namespace

std::optional<ContainerConfig> ContainerConfig::read(const std::filesystem::path& file) {
    const auto text = ns::File::read(file, kMaxFileBytes);
    if (!text) {
        ns::log("container: no configuration file to read at " + file.string());
        return std::nullopt;
    }
    return parse(*text);
}

std::optional<ContainerConfig> ContainerConfig::parse(const std::string& xml) {
    pugi::xml_document document;
    const auto result = document.load_string(xml.c_str());
    if (!result) {
        ns::log(std::string("container: configuration file is not valid XML: ") +
                result.description());
        return std::nullopt;
    }
    return fromDocument(document.child("widget"));
}

}  // namespace web
