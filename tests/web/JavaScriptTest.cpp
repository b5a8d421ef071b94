#include "platform/web/JavaScript.h"

#include <gtest/gtest.h>

namespace {

struct QuotingCase {
    const char* text;
    char quote;
    const char* literal;
};

class JavaScriptQuoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(JavaScriptQuoting, NoValueCanEndItsLiteral) {
    EXPECT_EQ(web::JavaScript::quoted(GetParam().text, GetParam().quote), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JavaScriptQuoting,
    ::testing::Values(
        QuotingCase{"dizuvodova://safepay/?a=1&b=2", '"', R"("dizuvodova://safepay/?a=1&b=2")"},
        QuotingCase{"3f2b0c4e-1d2a-4b5c-8d9e-0a1b2c3d4e5f", '\'', "'3f2b0c4e-1d2a-4b5c-8d9e-0a1b2c3d4e5f'"},
        QuotingCase{"金币", '\'', "'金币'"},
        QuotingCase{"\");alert(1);(\"", '"', R"("\");alert(1);(\"")"},
        QuotingCase{"');alert(1);('", '\'', R"('\');alert(1);(\'')"},
        QuotingCase{"a\\b", '"', R"("a\\b")"},
        QuotingCase{"line\nbreak\r", '"', R"("line\nbreak\r")"},
        QuotingCase{"sep\u2028and\u2029", '"', R"("sep\u2028and\u2029")"},
        QuotingCase{"bell\x07", '"', R"("bell\u0007")"},
        QuotingCase{"", '\'', "''"}));

}  // namespace
