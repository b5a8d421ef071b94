#include "platform/web/JavaScript.h"

#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>

#include "tests/support/PageCallbacks.h"

namespace {

using Quote = web::JavaScript::Quote;

// Only the two quote marks it escapes for: a back-tick literal would run "${...}".
static_assert(!std::is_invocable_v<decltype(&web::JavaScript::quoted), std::string_view, char>);

// text is the input and literal is the expected output, quote marks included.
struct QuotingCase {
    const char* text;
    Quote quote;
    const char* literal;
};

class JavaScriptQuoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(JavaScriptQuoting, NoValueCanEndItsLiteral) {
    EXPECT_EQ(web::JavaScript::quoted(GetParam().text, GetParam().quote), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JavaScriptQuoting,
    ::testing::Values(
        QuotingCase{"dizuvodova://safepay/?a=1&b=2", Quote::Double, R"("dizuvodova://safepay/?a=1&b=2")"},
        QuotingCase{"3f2b0c4e-1d2a-4b5c-8d9e-0a1b2c3d4e5f", Quote::Single, "'3f2b0c4e-1d2a-4b5c-8d9e-0a1b2c3d4e5f'"},
        QuotingCase{"金币", Quote::Single, "'金币'"},
        QuotingCase{"\");alert(1);(\"", Quote::Double, R"("\");alert(1);(\"")"},
        QuotingCase{"');alert(1);('", Quote::Single, R"('\');alert(1);(\'')"},
        QuotingCase{"a\\b", Quote::Double, R"("a\\b")"},
        QuotingCase{"line\nbreak\r", Quote::Double, R"("line\nbreak\r")"},
        QuotingCase{"sep\u2028and\u2029", Quote::Double, R"("sep\u2028and\u2029")"},
        QuotingCase{"bell\x07", Quote::Double, R"("bell\u0007")"},
        QuotingCase{"</script></", Quote::Double, R"("<\/script><\/")"},
        QuotingCase{"a/b </ < /", Quote::Single, R"('a/b <\/ < /')"},
        QuotingCase{"", Quote::Single, "''"}));

// The loop passes trivially if pageCallbacks() is empty.
TEST(JavaScriptCall, EveryCallBackOfThePageIsExactlyItsText) {
    for (const auto& callback : testing_support::pageCallbacks()) {
        EXPECT_EQ(callback.script, callback.text);
    }
}

}  // namespace
