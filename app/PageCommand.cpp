/*
 * Spots command URLs cheaply by the text before the first colon, and parses them fully once so
 * that the name and arguments come from the kept URL.
 */
#include "app/PageCommand.h"

#include "platform/foundation/Url.h"

bool PageCommand::isCommandUrl(std::string_view url) {
    const auto colon = url.find(':');
    return colon != std::string_view::npos && url.substr(0, colon) == kScheme;
}

std::optional<PageCommand> PageCommand::parse(std::string_view url) {
    auto parsed = ns::Url::parse(url);
    if (!parsed || parsed->scheme() != kScheme) return std::nullopt;
    return PageCommand(std::move(*parsed));
}

std::optional<std::string> PageCommand::argument(std::size_t index) const {
    const auto& components = url_.pathComponents();
    // Index 0 would be the root "/", so it is refused like an out-of-range index.
    if (index == 0 || index >= components.size()) return std::nullopt;
    return components[index];
}
