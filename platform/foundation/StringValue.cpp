/*
 * Reads numbers and truth values from the start of a text: blanks and an optional sign first, then
 * digits, with the rest ignored. One clamped loop serves both the int and 64-bit readers. Doubles
 * are delimited by hand and handed to std::from_chars, and floats are narrowed from the double
 * with out-of-range values turned into infinity.
 */
#include "platform/foundation/StringValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ns {

namespace {

bool isBlank(char c) {
    // Blanks are the space plus tab, newline, vertical tab, form feed and carriage return, the
    // ASCII codes 9 to 13.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text, std::size_t at = 0) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

// Leading integer clamped to [minimum, maximum].
std::int64_t leadingInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
    std::size_t at = skipBlanks(text);
    bool negative = false;
    // A lone sign with no digits after it still yields 0, since the loop below adds nothing.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // The bound the value is heading towards: the minimum for negative texts, the maximum
    // otherwise.
    const std::int64_t limit = negative ? minimum : maximum;
    std::int64_t value = 0;
    // Worked case for int and "-2147483648": before the last digit 8, value is -214748364 and
    // (limit + 8) / 10 is -214748364. That is not smaller, so value becomes -2147483648 exactly.
    // One more digit would clamp, and any digits after a clamp are never read.
    for (; at < text.size() && isDigit(text[at]); ++at) {
        const int digit = text[at] - '0';
        // Build the value on the side of its sign so that the minimum itself is reachable.
        if (negative ? value < (limit + digit) / 10 : value > (limit - digit) / 10) return limit;
        value = value * 10 + (negative ? -digit : digit);
    }
    // Stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0.
    return value;
}

}  // namespace

int StringValue::intValue(std::string_view text) {
    // The value was clamped to int's range, so the cast keeps it unchanged.
    return static_cast<int>(
        leadingInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t StringValue::integerValue(std::string_view text) {
    return leadingInteger(text, std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max());
}

double StringValue::doubleValue(std::string_view text) {
    const std::size_t start = skipBlanks(text);
    std::size_t at = start;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // std::from_chars refuses a leading "+", so parsing starts after the sign and the sign is
    // applied on return.
    const std::size_t mantissa = at;
    at = skipDigits(text, at);
    bool hasDigits = at > mantissa;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = at + 1;
        at = skipDigits(text, fraction);
        hasDigits = hasDigits || at > fraction;
    }
    // Needs a digit on either side of the point: ".5" and "5." are numbers, "." and "-e3" give 0.
    if (!hasDigits) return 0;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            negativeExponent = text[exponent++] == '-';
        }
        const std::size_t end = skipDigits(text, exponent);
        if (end > exponent) at = end;  // an "e" without digits is not part of the number
    }
    double value = 0;
    const auto result = std::from_chars(text.data() + mantissa, text.data() + at, value);
    if (result.ec == std::errc::result_out_of_range) {
        // On out-of-range std::from_chars leaves value untouched. A negative exponent is read as
        // underflow and gives 0, as for "1e-400", otherwise overflow gives infinity, as for
        // "1e400".
        value = negativeExponent ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

float StringValue::floatValue(std::string_view text) {
    const double value = doubleValue(text);
    // Beyond float's range the conversion is undefined; the platform answers infinity.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        const float infinity = std::numeric_limits<float>::infinity();
        return value > 0 ? infinity : -infinity;
    }
    return static_cast<float>(value);
}

bool StringValue::boolValue(std::string_view text) {
    std::size_t at = skipBlanks(text);
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    while (at < text.size() && text[at] == '0') ++at;
    if (at == text.size()) return false;
    const char c = text[at];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace ns
