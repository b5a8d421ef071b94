#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

// Property lists (binary or XML) as JSON values: dictionary <-> object, array <-> array,
// string, boolean, integer, real; a UID reads as an integer. Dates and data have no JSON form:
// reading skips them (logged). JSON null, keys and strings that hold U+0000 or are not
// well-formed UTF-8, and containers nested deeper than 256 have no property-list form: writing
// refuses the whole value rather than store part of it, and reading refuses a list holding any
// of them (both logged), so whatever is read can be written back.
class PropertyList {
public:
    enum class Format { Binary, Xml };

    // Any property list libplist reads; nothing when the bytes are not one.
    static std::optional<nlohmann::json> parse(std::string_view bytes);
    // Nothing when the file is missing or not a property list.
    static std::optional<nlohmann::json> read(const std::filesystem::path& file);
    static std::optional<std::string> serialize(const nlohmann::json& value, Format format);
};

}  // namespace ns
