/*
 * Keeps one request's parameters in a map with a transparent comparator, so hasAll can look up
 * string_view keys without building strings. text returns one shared empty string for absent keys,
 * and decoded percent-decodes on each call.
 */
#include "tools/sandbox/RouteParameters.h"

#include <algorithm>

#include "platform/foundation/Url.h"

RouteParameters::RouteParameters(std::map<std::string, std::string> values)
    : values_(values.begin(), values.end()) {}

bool RouteParameters::hasAll(std::initializer_list<std::string_view> keys) const {
    return std::ranges::all_of(keys, [&](std::string_view key) { return values_.contains(key); });
}

const std::string& RouteParameters::text(const std::string& key) const {
    static const std::string kNone;
    const auto found = values_.find(key);
    return found == values_.end() ? kNone : found->second;
}

std::optional<std::string> RouteParameters::decoded(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return ns::Url::percentDecode(found->second);
}
