#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

// Property lists (binary or XML) as JSON values: dictionary <-> object, array <-> array,
// string, boolean, integer, real; a UID reads as an integer. Dates and data have no JSON form:
// reading skips them (logged). JSON null and texts holding a zero byte have no property-list
// form: writing refuses the whole value (logged) rather than store part of it.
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
