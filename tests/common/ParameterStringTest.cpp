#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "libs/common/ParameterString.h"

namespace {

TEST(ParameterString, SortsKeysByteWiseAndCopiesValuesUnescaped) {
    struct Case {
        std::map<std::string, std::string> parameters;
        std::string expected;
    };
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

}  // namespace
