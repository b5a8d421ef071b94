/*
 * Pins down the conversions of StringValue and Value. Numbers and booleans are read from the
 * leading part of a string and saturate at the integer limits. Each JSON kind has a description
 * text, and parse refuses malformed or too deeply nested text. Member reads give null or nothing
 * on wrong types, and wholeInt accepts only integral values. Each table is checked row by row so
 * that a failure names its input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/StringValue.h"
#include "platform/foundation/Value.h"

namespace {

using nlohmann::json;

TEST(StringValue, IntegersComeFromTheLeadingDigits) {
    // Leading blanks and one sign are skipped, then digits are read up to the first non-digit, and
    // no digit right after the sign gives 0. Out-of-range values clamp, so "2147483648" gives the
    // int maximum instead of wrapping.
    const std::vector<std::pair<std::string, int>> cases = {
        {"5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"  \t42", 42},
        {"+7", 7},
        {"-13x", -13},
        {"3.9", 3},
        {"- 5", 0},
        {"+-5", 0},
        {"0004", 4},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"-99999999999999999999", std::numeric_limits<int>::min()},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ns::StringValue::intValue(text), expected) << '"' << text << '"';
    }
    // integerValue applies the same rules and clamping over the 64-bit range.
    EXPECT_EQ(ns::StringValue::integerValue("9223372036854775807"),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ns::StringValue::integerValue("-9223372036854775808"),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ns::StringValue::integerValue("99999999999999999999"),
              std::numeric_limits<std::int64_t>::max());
}

TEST(StringValue, DecimalsComeFromTheLeadingNumber) {
    // An exponent counts only with digits after it, so "3e" and "4e+" stop before the e.
    // Hexadecimal, "inf" and "nan" are not read as numbers here and give 0, and an underflow such
    // as "1e-400" also gives 0.
    const std::vector<std::pair<std::string, double>> cases = {
        {"0.5", 0.5},   {" 1.25kg", 1.25}, {"-.5", -0.5}, {"7.", 7.0},  {"1e3", 1000.0},
        {"2E-1x", 0.2}, {"3e", 3.0},       {"4e+", 4.0},  {"abc", 0.0}, {".", 0.0},
        {"", 0.0},      {"1e-400", 0.0},   {"0x10", 0.0}, {"inf", 0.0}, {"nan", 0.0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(ns::StringValue::doubleValue(text), expected) << '"' << text << '"';
    }
    EXPECT_FLOAT_EQ(ns::StringValue::floatValue("0.8"), 0.8f);
    // Overflow gives an infinity that keeps its sign; "-1e300" fits a double but not a float, so
    // floatValue turns it into negative infinity.
    EXPECT_TRUE(std::isinf(ns::StringValue::doubleValue("1e400")));
    EXPECT_TRUE(std::isinf(ns::StringValue::floatValue("-1e300")));
    EXPECT_LT(ns::StringValue::floatValue("-1e300"), 0);
}

TEST(StringValue, BooleansLookAtTheFirstSignificantCharacter) {
    // After blanks, one sign and any zeros, the next character decides: a digit 1 to 9 or Y, y, T,
    // t means true. So "+0t" reaches the t and is true, while "000" runs out and "x1" starts with
    // x, and both are false.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true},    {"Y", true},  {"yes", true}, {"T", true},   {"true", true},
        {" 007", true}, {"-9", true}, {"+0t", true}, {"0", false},  {"000", false},
        {"NO", false},  {"n", false}, {"", false},   {"x1", false}, {"-", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ns::StringValue::boolValue(text), expected) << '"' << text << '"';
    }
}

TEST(Value, DescriptionIsTheFormatTextOfEachKind) {
    // Booleans print as 1 and 0, a whole double prints without a fraction, null prints as
    // "<null>", strings come out unquoted and arrays as compact JSON.
    const std::vector<std::pair<json, std::string>> cases = {
        {5, "5"},         {-3, "-3"},   {json(18446744073709551615ull), "18446744073709551615"},
        {1.5, "1.5"},     {5.0, "5"},   {0.1, "0.1"},
        {true, "1"},      {false, "0"}, {nullptr, "<null>"},
        {"金币", "金币"}, {"", ""},     {json::array({1, "a"}), R"([1,"a"])"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ns::Value::description(value), text) << value.dump();
    }
}

// Nesting deep enough to overflow the stack when a parsed value is copied or written (about
// 10,000 levels under the sanitizers) must be refused, not parsed.
TEST(Value, ParseRefusesTextsThatAreNotJsonOrNestTooDeep) {
    // Gives levels opening brackets followed by as many closing ones; for example, 2 levels give
    // "[[]]".
    const auto nested = [](char open, char close, std::size_t levels) {
        return std::string(levels, open) + std::string(levels, close);
    };
    // kDeepestNesting levels are accepted and one more is refused, so the limit is inclusive.
    const std::size_t deepest = ns::Value::kDeepestNesting;
    const struct {
        const char* name;
        std::string text;
        bool readable;
    } cases[] = {
        {"an object", R"({"code":1,"data":{"list":["a"]}})", true},
        {"a bare number", "7", true},
        {"arrays at the deepest nesting", nested('[', ']', deepest), true},
        {"one level deeper", nested('[', ']', deepest + 1), false},
        {"objects far too deep", R"({"a":)" + std::string(100000, '[') + "}", false},
        {"deep nesting closed properly", "{\"data\":" + nested('[', ']', 100000) + "}", false},
        {"an HTML error page", "<html><body>502 Bad Gateway</body></html>", false},
        {"trailing bytes", R"({"code":1} x)", false},
        {"empty", "", false},
        {"bytes that are not UTF-8", "{\"code\":\"\xff\"}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ns::Value::parse(c.text).has_value(), c.readable);
    }
    EXPECT_EQ(ns::Value::parse(R"({"code":1})"), json({{"code", 1}}));
}

TEST(Value, MemberReadsNeverThrowOnWrongTypes) {
    // descriptionForKey tells a present null ("<null>") from an absent key or a non-object
    // ("(null)"). member gives null on a non-object, and stringForKey gives a value only when the
    // member is a string, so the number under "code" gives nothing.
    const json answer = {{"code", 1}, {"data", {{"token", "t"}}}, {"tel", nullptr}};
    EXPECT_EQ(ns::Value::descriptionForKey(answer, "code"), "1");
    EXPECT_EQ(ns::Value::descriptionForKey(answer, "tel"), "<null>");
    EXPECT_EQ(ns::Value::descriptionForKey(answer, "missing"), "(null)");
    EXPECT_EQ(ns::Value::descriptionForKey(json::array(), "code"), "(null)");
    EXPECT_EQ(ns::Value::member(answer["data"], "token"), "t");
    EXPECT_TRUE(ns::Value::member(json("text"), "token").is_null());
    EXPECT_EQ(ns::Value::stringForKey(answer["data"], "token"), "t");
    EXPECT_FALSE(ns::Value::stringForKey(answer, "code").has_value());
    EXPECT_FALSE(ns::Value::stringForKey(nullptr, "code").has_value());
}

TEST(Value, NumbersOfEveryKindFollowThePlatformsConversions) {
    struct Case {
        json value;
        int intValue;
        float floatValue;
        bool boolValue;
    };
    // Strings follow the StringValue rules and numbers follow their own rules. The string "0.5" is
    // false because the point follows its zero, while the number 0.5 is nonzero and so true.
    // Doubles truncate toward zero (-2.9 gives -2) and clamp to the int range. NaN gives int 0 yet
    // true, and objects and arrays give 0 and false.
    const std::vector<Case> cases = {
        {1013, 1013, 1013.0f, true},
        {"1013", 1013, 1013.0f, true},
        {" 12abc", 12, 12.0f, true},
        {"abc", 0, 0.0f, false},
        {"0.5", 0, 0.5f, false},
        {0.5, 0, 0.5f, true},
        {-2.9, -2, -2.9f, true},
        {true, 1, 1.0f, true},
        {false, 0, 0.0f, false},
        {nullptr, 0, 0.0f, false},
        {json::object(), 0, 0.0f, false},
        {json::array({1}), 0, 0.0f, false},
        {1e20, std::numeric_limits<int>::max(), 1e20f, true},
        {-1e20, std::numeric_limits<int>::min(), -1e20f, true},
        {std::nan(""), 0, std::nanf(""), true},
        {json(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<int>::max(),
         9.223372e18f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(ns::Value::intValue(c.value), c.intValue);
        if (std::isnan(c.floatValue)) {
            EXPECT_TRUE(std::isnan(ns::Value::floatValue(c.value)));
        } else {
            EXPECT_FLOAT_EQ(ns::Value::floatValue(c.value), c.floatValue);
        }
        EXPECT_EQ(ns::Value::boolValue(c.value), c.boolValue);
    }
    // integerValue clamps both large doubles and unsigned values above the signed 64-bit maximum,
    // and reads a string beyond the int range in full.
    EXPECT_EQ(ns::Value::integerValue(json(1e30)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ns::Value::integerValue(json(18446744073709551615ull)),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ns::Value::integerValue("-9000000000"), -9000000000);
}

TEST(Value, WholeIntsAreNumbersWithoutFractionWithinInt) {
    // Only JSON numbers count, integral or floating, with no fraction and inside the int range.
    // 2147483647.0 passes, but 2147483648, infinities and NaN do not. Strings, booleans, null and
    // arrays never pass.
    const struct {
        json value;
        std::optional<int> number;
    } cases[] = {
        {7, 7},
        {-2147483648, std::numeric_limits<int>::min()},
        {2147483647.0, std::numeric_limits<int>::max()},
        {2147483648, std::nullopt},
        {-2147483649.0, std::nullopt},
        {json(18446744073709551615ull), std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::nan(""), std::nullopt},
        {1.5, std::nullopt},
        {"7", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::array({7}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(ns::Value::wholeInt(c.value), c.number);
    }
}

}  // namespace
