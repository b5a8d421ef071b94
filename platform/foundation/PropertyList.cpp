#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/foundation/BinaryPropertyListReader.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/XmlPropertyListReader.h"

namespace ns {

namespace {

using json = nlohmann::json;

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Builds libplist's tree from JSON; nothing when any part has no property-list form.
PlistPtr fromJson(const json& value, std::size_t depth);

PlistPtr objectFromJson(const json& object, std::size_t depth) {
    PlistPtr dictionary(plist_new_dict());
    for (const auto& [key, member] : object.items()) {
        if (PropertyList::textProblem(key)) return nullptr;
        PlistPtr converted = fromJson(member, depth);
        if (!converted) return nullptr;
        plist_dict_set_item(dictionary.get(), key.c_str(), converted.release());
    }
    return dictionary;
}

PlistPtr arrayFromJson(const json& array, std::size_t depth) {
    PlistPtr list(plist_new_array());
    for (const auto& item : array) {
        PlistPtr converted = fromJson(item, depth);
        if (!converted) return nullptr;
        plist_array_append_item(list.get(), converted.release());
    }
    return list;
}

PlistPtr fromJson(const json& value, std::size_t depth) {
    switch (value.type()) {
        case json::value_t::object:
            if (depth >= PropertyList::kMaxDepth) return nullptr;
            return objectFromJson(value, depth + 1);
        case json::value_t::array:
            if (depth >= PropertyList::kMaxDepth) return nullptr;
            return arrayFromJson(value, depth + 1);
        case json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (PropertyList::textProblem(text)) return nullptr;
            return PlistPtr(plist_new_string(text.c_str()));
        }
        case json::value_t::boolean:
            return PlistPtr(plist_new_bool(value.get<bool>() ? 1 : 0));
        case json::value_t::number_integer:
            return PlistPtr(plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>())));
        case json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            // Above the signed range the value would read back negative.
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return nullptr;
            }
            return PlistPtr(plist_new_uint(number));
        }
        case json::value_t::number_float:
            return PlistPtr(plist_new_real(value.get<double>()));
        default:
            return nullptr;
    }
}

}  // namespace

const char* PropertyList::textProblem(std::string_view text) {
    // libplist's writer takes C strings, and a reader of the file expects UTF-8.
    if (text.find('\0') != std::string_view::npos) return "a key or string holds a zero byte";
    if (!Text::isWellFormedUtf8(text)) return "a key or string is not UTF-8";
    return nullptr;
}

std::optional<nlohmann::json> PropertyList::parse(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    return BinaryPropertyListReader::recognizes(bytes) ? BinaryPropertyListReader::read(bytes)
                                                       : XmlPropertyListReader::read(bytes);
}

std::optional<nlohmann::json> PropertyList::read(const std::filesystem::path& file) {
    const auto bytes = File::read(file, kMaxFileBytes);
    return bytes ? parse(*bytes) : std::nullopt;
}

std::optional<std::string> PropertyList::serialize(const nlohmann::json& value, Format format) {
    PlistPtr root = fromJson(value, 0);
    if (!root) {
        log("property list: refused a value without a property-list form");
        return std::nullopt;
    }
    char* bytes = nullptr;
    std::uint32_t length = 0;
    if (format == Format::Binary) {
        plist_to_bin(root.get(), &bytes, &length);
    } else {
        plist_to_xml(root.get(), &bytes, &length);
    }
    if (!bytes) return std::nullopt;
    std::string result(bytes, length);
    if (format == Format::Binary) {
        plist_to_bin_free(bytes);
    } else {
        plist_to_xml_free(bytes);
    }
    return result;
}

}  // namespace ns
