#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyListPrecheck.h"
#include "platform/foundation/Text.h"

namespace ns {

namespace {

using json = nlohmann::json;

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Why a key or string cannot be stored: libplist's accessors take C strings, and a reader of
// the file expects UTF-8. Null when it can.
const char* textProblem(const std::string& text) {
    if (text.find('\0') != std::string::npos) return "a key or string holds a zero byte";
    if (!Text::isWellFormedUtf8(text)) return "a key or string is not UTF-8";
    return nullptr;
}

// Eight-byte integers in a property list are signed; libplist hands them over unsigned.
json integerToJson(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}

// Walks libplist's tree into JSON. Keys and strings must be well-formed UTF-8 without U+0000
// (what our writer can store again); the first that is not stops the walk and the whole list
// is refused.
class TreeReader {
public:
    std::optional<json> read(plist_t root) {
        auto value = toJson(root, 0);
        if (refusal_) {
            log(std::string("property list: refused, ") + refusal_);
            return std::nullopt;
        }
        return value;
    }

private:
    // Nothing when the node is skipped (a date or data) or the walk was refused.
    std::optional<json> toJson(plist_t node, std::size_t depth) {
        switch (plist_get_node_type(node)) {
            case PLIST_DICT:
                if (!depthAllows(depth)) return std::nullopt;
                return dictionaryToJson(node, depth + 1);
            case PLIST_ARRAY:
                if (!depthAllows(depth)) return std::nullopt;
                return arrayToJson(node, depth + 1);
            case PLIST_STRING: {
                std::uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
                std::string value(text ? text : "", text ? length : 0);
                if (!isStorableText(value)) return std::nullopt;
                return json(std::move(value));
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

    json dictionaryToJson(plist_t node, std::size_t depth) {
        json object = json::object();
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        while (!refusal_) {
            // The key is read apart from the value: PropertyListPrecheck has made sure it holds
            // no zero byte, which libplist's key accessor cannot take.
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, nullptr, &value);
            if (!value) break;
            char* key = nullptr;
            plist_get_key_val(plist_dict_item_get_key(value), &key);
            std::string name(key ? key : "");
            free(key);
            if (!isStorableText(name)) break;
            if (auto converted = toJson(value, depth)) object[name] = std::move(*converted);
        }
        free(iter);
        return object;
    }

    json arrayToJson(plist_t node, std::size_t depth) {
        json array = json::array();
        const std::uint32_t size = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < size && !refusal_; ++i) {
            if (auto converted = toJson(plist_array_get_item(node, i), depth)) {
                array.push_back(std::move(*converted));
            }
        }
        return array;
    }

    bool depthAllows(std::size_t depth) {
        if (depth < PropertyListPrecheck::kMaxDepth) return true;
        refusal_ = "nested too deep";
        return false;
    }

    bool isStorableText(const std::string& text) {
        if (const char* problem = textProblem(text)) refusal_ = problem;
        return !refusal_;
    }

    const char* refusal_ = nullptr;
};

// Builds libplist's tree from JSON; nothing when any part has no property-list form.
PlistPtr fromJson(const json& value, std::size_t depth);

PlistPtr objectFromJson(const json& object, std::size_t depth) {
    PlistPtr dictionary(plist_new_dict());
    for (const auto& [key, member] : object.items()) {
        if (textProblem(key)) return nullptr;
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
            if (depth >= PropertyListPrecheck::kMaxDepth) return nullptr;
            return objectFromJson(value, depth + 1);
        case json::value_t::array:
            if (depth >= PropertyListPrecheck::kMaxDepth) return nullptr;
            return arrayFromJson(value, depth + 1);
        case json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (textProblem(text)) return nullptr;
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
    switch (PropertyListPrecheck::examine(bytes)) {
        case PropertyListPrecheck::Finding::Fit:
            break;
        case PropertyListPrecheck::Finding::TooDeep:
            log("property list: refused, nested too deep");
            return std::nullopt;
        case PropertyListPrecheck::Finding::ZeroByteInText:
            log("property list: refused, a key or string holds a zero byte");
            return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    PlistPtr owner(root);
    return TreeReader().read(root);
}

std::optional<nlohmann::json> PropertyList::read(const std::filesystem::path& file) {
    const auto bytes = File::read(file);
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
