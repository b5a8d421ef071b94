/*
 * Tests for ParameterString. sorted joins a map into key=value pairs separated by &, in key order
 * and without escaping. parse splits such a text back into pairs and refuses shapes sorted never
 * makes.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "libs/common/ParameterString.h"

namespace {

TEST(ParameterString, SortsKeysByteWiseAndCopiesValuesUnescaped) {
    struct Case {
        std::map<std::string, std::string> parameters;
        std::string expected;
    };
    // The keys sort as std::map orders strings, byte by byte. 'Z' (0x5A) and '_' (0x5F) come
    // before 'a' (0x61), giving "Z=2&_=3&a=1".
    const std::vector<Case> cases{
        {{}, ""},
        {{{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
        {{{"v", "1.3"}, {"d", "iPad"}, {"fee", "6"}}, "d=iPad&fee=6&v=1.3"},
        {{{"a", "x&y=z"}, {"b", "%20 é"}}, "a=x&y=z&b=%20 é"},
        {{{"uid", "a&b=c"}, {"game", ""}}, "game=&uid=a&b=c"},
        {{{"subject", "60金币 %20"}}, "subject=60金币 %20"},
        {{{"a", "1"}, {"Z", "2"}, {"_", "3"}}, "Z=2&_=3&a=1"},
        {{{"ver", "7"}, {"mac", ""}, {"idfa", ""}, {"udid", " "}}, "idfa=&mac=&udid= &ver=7"},
    };
    for (const auto& c : cases) EXPECT_EQ(common::ParameterString::sorted(c.parameters), c.expected);
}

TEST(ParameterString, ParsesWhatItJoinsAndRefusesTextsItNeverMakes) {
    using Pairs = std::map<std::string, std::string>;
    struct Case {
        std::string text;
        std::optional<Pairs> expected;
    };
    // A pair splits at its first '=', so "x==y" gives key x and value "=y". Refused: empty pairs
    // from a leading, trailing or doubled &, a pair without '=', an empty key and a repeated key.
    const std::vector<Case> cases{
        {"", Pairs{}},
        {"a=1&b=2", Pairs{{"a", "1"}, {"b", "2"}}},
        {"idfa=&mac=&udid= &ver=7", Pairs{{"idfa", ""}, {"mac", ""}, {"udid", " "}, {"ver", "7"}}},
        {"user_password=a%20b%25&x==y", Pairs{{"user_password", "a%20b%25"}, {"x", "=y"}}},
        {"subject=60金币", Pairs{{"subject", "60金币"}}},
        {"a=1&", std::nullopt},
        {"&a=1", std::nullopt},
        {"a=1&&b=2", std::nullopt},
        {"a", std::nullopt},
        {"=1", std::nullopt},
        {"a=1&a=2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(common::ParameterString::parse(c.text), c.expected) << c.text;

    const Pairs device{{"udid", " "}, {"Z", "é"}, {"game_id", "123"}};
    // The round trip holds for these values because none of them contains & or =.
    EXPECT_EQ(common::ParameterString::parse(common::ParameterString::sorted(device)), device);
}

}  // namespace
