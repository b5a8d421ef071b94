#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"

namespace ns {

namespace {

using json = nlohmann::json;

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::optional<json> toJson(plist_t node);

json dictionaryToJson(plist_t node) {
    json object = json::object();
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        if (!value) {
            free(key);
            break;
        }
        if (auto converted = toJson(value)) object[key] = std::move(*converted);
        free(key);
    }
    free(iter);
    return object;
}

json arrayToJson(plist_t node) {
    json array = json::array();
    const std::uint32_t size = plist_array_get_size(node);
    for (std::uint32_t i = 0; i < size; ++i) {
        if (auto converted = toJson(plist_array_get_item(node, i))) {
            array.push_back(std::move(*converted));
        }
    }
    return array;
}

// Eight-byte integers in a property list are signed; libplist hands them over unsigned.
json integerToJson(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}

std::optional<json> toJson(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_DICT:
            return dictionaryToJson(node);
        case PLIST_ARRAY:
            return arrayToJson(node);
        case PLIST_STRING: {
            std::uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return json(std::string(text ? text : "", text ? length : 0));
        }
        case PLIST_BOOLEAN:
            return json(plist_bool_val_is_true(node) != 0);
        case PLIST_UINT: {
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            return integerToJson(value);
        }
        case PLIST_UID: {
            std::uint64_t value = 0;
            plist_get_uid_val(node, &value);
            return integerToJson(value);
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return json(value);
        }
        default:
            log("property list: skipped a date or data value");
            return std::nullopt;
    }
}

PlistPtr fromJson(const json& value);

PlistPtr objectFromJson(const json& object) {
    PlistPtr dictionary(plist_new_dict());
    for (const auto& [key, member] : object.items()) {
        if (key.find('\0') != std::string::npos) return nullptr;
        PlistPtr converted = fromJson(member);
        if (!converted) return nullptr;
        plist_dict_set_item(dictionary.get(), key.c_str(), converted.release());
    }
    return dictionary;
}

PlistPtr arrayFromJson(const json& array) {
    PlistPtr list(plist_new_array());
    for (const auto& item : array) {
        PlistPtr converted = fromJson(item);
        if (!converted) return nullptr;
        plist_array_append_item(list.get(), converted.release());
    }
    return list;
}

PlistPtr fromJson(const json& value) {
    switch (value.type()) {
        case json::value_t::object:
            return objectFromJson(value);
        case json::value_t::array:
            return arrayFromJson(value);
        case json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.find('\0') != std::string::npos) return nullptr;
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

std::optional<nlohmann::json> PropertyList::parse(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    PlistPtr owner(root);
    return toJson(root);
}

std::optional<nlohmann::json> PropertyList::read(const std::filesystem::path& file) {
    const auto bytes = File::read(file);
    return bytes ? parse(*bytes) : std::nullopt;
}

std::optional<std::string> PropertyList::serialize(const nlohmann::json& value, Format format) {
    PlistPtr root = fromJson(value);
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
