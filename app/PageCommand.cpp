#include "app/PageCommand.h"

#include "platform/foundation/Url.h"

bool PageCommand::isCommandUrl(std::string_view url) {
    const auto colon = url.find(':');
    return colon != std::string_view::npos && url.substr(0, colon) == kScheme;
}

std::optional<PageCommand> PageCommand::parse(std::string_view url) {
    auto parsed = ns::Url::parse(url);
    if (!parsed || parsed->scheme() != kScheme) return std::nullopt;
    return PageCommand(parsed->host(), parsed->pathComponents());
}

std::optional<std::string> PageCommand::argument(std::size_t index) const {
    if (index == 0 || index >= components_.size()) return std::nullopt;
    return components_[index];
}
