/*
 * Reads nlohmann JSON values as the platform's typed values. Each reader switches on the value's
 * stored type, saturates integers at the target's limits, turns doubles beyond float's range into
 * infinity, and hands texts to StringValue. parse builds through a DepthLimitedJsonBuilder, so
 * nesting past kDeepestNesting fails the whole text. member answers a reference, either into the
 * object or to one static null, so a found member lives only as long as its object.
 */
#include "platform/foundation/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/foundation/DepthLimitedJsonBuilder.h"
#include "platform/foundation/StringValue.h"

namespace ns {

namespace {

using json = nlohmann::json;

std::string shortestText(double number) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// Beyond float's range the conversion is undefined; the platform answers infinity.
float narrowedToFloat(double number) {
    // NaN fails this comparison and converts to a float NaN; 1e39 gives positive infinity.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        const float infinity = std::numeric_limits<float>::infinity();
        return number > 0 ? infinity : -infinity;
    }
    return static_cast<float>(number);
}

// Every branch saturates. As int, the int64 5000000000 gives 2147483647 and -1e30 gives int's
// minimum.
template <typename Integer>
Integer clampedInteger(const json& value) {
    constexpr auto minimum = std::numeric_limits<Integer>::min();
    constexpr auto maximum = std::numeric_limits<Integer>::max();
    switch (value.type()) {
        case json::value_t::number_integer: {
            const auto number = value.get<std::int64_t>();
            if (number < minimum) return minimum;
            if (number > maximum) return maximum;
            return static_cast<Integer>(number);
        }
        // Unsigned values are never negative, so only the upper limit needs checking.
        case json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            return number > static_cast<std::uint64_t>(maximum) ? maximum
                                                                : static_cast<Integer>(number);
        }
        case json::value_t::number_float: {
            const double number = value.get<double>();
            if (std::isnan(number)) return 0;
            // Compared in double: the limits of 64-bit integers round outward there.
            if (number <= static_cast<double>(minimum)) return minimum;
            if (number >= static_cast<double>(maximum)) return maximum;
            // The cast truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
            return static_cast<Integer>(number);
        }
        case json::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        // The text's reading is clamped like a signed number, so "99999999999" read as int gives
        // 2147483647.
        case json::value_t::string: {
            const auto number = StringValue::integerValue(value.get_ref<const std::string&>());
            if (number < minimum) return minimum;
            if (number > maximum) return maximum;
            return static_cast<Integer>(number);
        }
        default:
            // Null, arrays and objects all read as 0.
            return 0;
    }
}

}  // namespace

std::string Value::description(const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case json::value_t::number_float:
            return shortestText(value.get<double>());
        case json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        case json::value_t::null:
            return "<null>";
        default:
            // A compact dump. The replace handler turns invalid UTF-8 in nested texts into U+FFFD,
            // where dump's default handler would throw.
            return value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

std::string Value::descriptionForKey(const json& object, std::string_view key) {
    // An absent key gives "(null)", but a member that is present and null gives "<null>" through
    // description.
    if (!object.is_object()) return "(null)";
    const auto found = object.find(key);
    return found == object.end() ? "(null)" : description(*found);
}

const json& Value::member(const json& object, std::string_view key) {
    // A found member is returned by reference into `object`, so it must not outlive it.
    static const json none;
    if (!object.is_object()) return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

std::optional<std::string> Value::stringForKey(const json& object, std::string_view key) {
    const json& found = member(object, key);
    if (!found.is_string()) return std::nullopt;
    return found.get<std::string>();
}

std::optional<json> Value::parse(std::string_view text) {
    // The parser keeps its own stack; the builder stops it at the first container too deep,
    // which refuses the whole text.
    DepthLimitedJsonBuilder builder(kDeepestNesting);
    if (!json::sax_parse(text, &builder)) return std::nullopt;
    return builder.take();
}

int Value::intValue(const json& value) {
    return clampedInteger<int>(value);
}

std::int64_t Value::integerValue(const json& value) {
    return clampedInteger<std::int64_t>(value);
}

float Value::floatValue(const json& value) {
    // nlohmann does not count booleans as numbers, so they need the branch below. Integers pass
    // through double before narrowing.
    if (value.is_number()) return narrowedToFloat(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
    if (value.is_string()) return StringValue::floatValue(value.get_ref<const std::string&>());
    return 0;
}

std::optional<int> Value::wholeInt(const json& value) {
    // 2.5 is refused because its truncation 2.0 differs; 3e9 is refused because it lies past int's
    // maximum.
    if (!value.is_number()) return std::nullopt;
    // NaN differs from everything, its own truncation included.
    if (value.is_number_float() && value.get<double>() != std::trunc(value.get<double>())) {
        return std::nullopt;
    }
    // Saturated past 64 bits, so such a number falls outside int's range as well.
    const std::int64_t number = integerValue(value);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

bool Value::boolValue(const json& value) {
    // Floats are tested as double so that 0.5 is true; read as int64, it would truncate to 0 and
    // be false.
    if (value.is_number_float()) return value.get<double>() != 0;
    // Unsigned values reach this line too, and any non-zero one stays non-zero when read as int64.
    if (value.is_number()) return value.get<std::int64_t>() != 0;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) return StringValue::boolValue(value.get_ref<const std::string&>());
    return false;
}

}  // namespace ns
