/*
 * Records each secret in up to four textual forms and reports every line that contains any of
 * them. add builds the forms and keeps only those whose text is not already kept. findings then
 * checks each line against every kept form, in the order they were kept.
 */
#include "tests/support/SecretScan.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/foundation/Url.h"

namespace testing_support {

namespace {

std::string insideOfJsonString(const std::string& value) {
    const auto quoted = nlohmann::json(value).dump();
    // dump() wraps the escaped string in quotes; dropping the first and last characters leaves the
    // form a secret takes inside a JSON string.
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

void SecretScan::add(const std::string& name, const std::string& value) {
    // An empty secret is in every line: a scan for it would say nothing.
    if (value.empty()) throw std::invalid_argument("empty secret: " + name);
    const Form forms[] = {
        {name, value},
        {name + " (percent-escaped)", ns::Url::percentEscape(value)},
        {name + " (URL-escaped)", ns::Url::percentEscapeKeepingReserved(value)},
        {name + " (in JSON)", insideOfJsonString(value)},
    };
    for (const auto& form : forms) {
        const bool known =
            std::ranges::any_of(forms_, [&](const Form& kept) { return kept.text == form.text; });
        if (!known) forms_.push_back(form);
    }
}

std::vector<std::string> SecretScan::findings(const std::vector<std::string>& lines) const {
    std::vector<std::string> found;
    for (const auto& line : lines) {
        for (const auto& form : forms_) {
            if (line.find(form.text) != std::string::npos)
                found.push_back(form.name + " in: " + line);
        }
    }
    return found;
}

}  // namespace testing_support
