#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

// Typed reads of JSON values (server answers, stored dictionaries) with the phone platform's
// number semantics. None of them throws, whatever the value's type.
class Value {
public:
    // Containers nested deeper than this make a text unreadable: copying, comparing and writing
    // JSON values recurse once per level, so a deeper answer would overflow the stack.
    static constexpr int kDeepestNesting = 128;

    // The JSON value of an outside text; nothing when it is not JSON, or nests deeper than
    // kDeepestNesting. Never throws.
    static std::optional<nlohmann::json> parse(std::string_view text);

    // The value's text as "%@" writes it: texts as they are, 5 -> "5", 1.5 -> "1.5",
    // true -> "1", false -> "0", null -> "<null>"; arrays and objects as JSON text.
    static std::string description(const nlohmann::json& value);
    // As description of the member, but "(null)" when the object has no such member.
    static std::string descriptionForKey(const nlohmann::json& object, std::string_view key);

    // The member, or a null value when `object` is not an object or lacks the key.
    static const nlohmann::json& member(const nlohmann::json& object, std::string_view key);
    // The member when it is a text.
    static std::optional<std::string> stringForKey(const nlohmann::json& object,
                                                   std::string_view key);

    // Numbers convert (fractions truncated toward zero, saturating), booleans are 1 or 0, texts
    // are read as StringValue reads them; anything else is 0.
    static int intValue(const nlohmann::json& value);
    static std::int64_t integerValue(const nlohmann::json& value);
    static float floatValue(const nlohmann::json& value);
    // A number without fraction within int's range (2, -3, 2.0); nothing for any other value,
    // texts and booleans included.
    static std::optional<int> wholeInt(const nlohmann::json& value);
    // Numbers are true when not zero; texts as StringValue::boolValue; anything else false.
    static bool boolValue(const nlohmann::json& value);
};

}  // namespace ns
