/*
 * Tests the ns::Text helpers: UTF-16 length, locale-independent lowercasing, whole-text regex
 * matching and UTF-8 validation. Each table pairs an input with its expected result and prints the
 * input on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

namespace {

TEST(Text, Utf16LengthCountsCodeUnits) {
    // A character outside the Basic Multilingual Plane takes two UTF-16 units, so "a😀" gives 3.
    // The lone invalid byte still counts as one unit.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0}, {"abc", 3}, {"金币", 2}, {"a😀", 3}, {"\xFF", 1},
    };
    for (const auto& [text, length] : cases) EXPECT_EQ(ns::Text::utf16Length(text), length) << text;
}

TEST(Text, LowercasedIgnoresLocale) {
    EXPECT_EQ(ns::Text::lowercased("UserName_ÄÖ"), "username_äö");
    EXPECT_EQ(ns::Text::lowercased("I"), "i");  // not the Turkish dotless i
    EXPECT_EQ(ns::Text::lowercased("金币ABC"), "金币abc");
    EXPECT_EQ(ns::Text::lowercased("@AZ[`az{"), "@az[`az{") << "only A to Z change in plain ASCII";
    // The embedded zero byte must survive, so both strings are built with an explicit length.
    EXPECT_EQ(ns::Text::lowercased(std::string("A\0B", 3)), std::string("a\0b", 3));
}

TEST(Text, MatchesTheWholeText) {
    struct Case {
        std::string text;
        std::string pattern;
        bool matches;
    };
    // A pattern fails unless it covers all of the text, so the 12-digit case and the leading-space
    // case are false. \w accepts the CJK letters.
    const std::vector<Case> cases = {
        {"13812345678", R"(1\d{10})", true},  {"138123456789", R"(1\d{10})", false},
        {"23812345678", R"(1\d{10})", false}, {" 13812345678", R"(1\d{10})", false},
        {"player_01", R"(\b\w*\b)", true},    {"玩家一号", R"(\b\w*\b)", true},
        {"play er", R"(\b\w*\b)", false},     {"name!", R"(\b\w*\b)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ns::Text::matches(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
    }
}

TEST(Text, PatternThatDoesNotCompileMatchesNothing) {
    ns::LogCapture log;
    // A lone "(" does not compile; matches returns false and logs the failure instead of throwing.
    EXPECT_FALSE(ns::Text::matches("(", "("));
    EXPECT_TRUE(log.contains("does not compile"));
}

TEST(Text, WellFormedUtf8RefusesBrokenOverlongAndSurrogateBytes) {
    // Embedded zero bytes count as well formed, and each of the four malformed byte strings must
    // be refused.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},          {"abc", true},        {"金币😀", true},     {std::string("a\0b", 3), true},
        {"\xFF", false},     {"\xE9\x87", false},  {"\xC0\xAF", false},  {"\xED\xA0\x80", false},
    };
    for (const auto& [bytes, wellFormed] : cases) EXPECT_EQ(ns::Text::isWellFormedUtf8(bytes), wellFormed) << bytes;
}

}  // namespace
