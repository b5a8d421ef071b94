/*
 * Tests that ns::log escapes control characters in its text, so each call is captured as exactly
 * one line whatever the text holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"

namespace {

TEST(LogTest, ControlCharactersOfCarriedValuesAreEscapedSoEveryCallIsOneLine) {
    struct Case {
        std::string line;
        std::string written;
    };
    const std::vector<Case> cases{
        {"page command x: argument 1 is missing", "page command x: argument 1 is missing"},
        {"unknown a\nforged line", "unknown a\\nforged line"},
        {"a\r\n\tb", "a\\r\\n\\tb"},
        {"colour \x1b[31mred", "colour \\x1b[31mred"},
        {std::string("nul \0 del \x7f", 11), "nul \\x00 del \\x7f"},
        {"next line \xc2\x85 csi \xc2\x9b", "next line \\u0085 csi \\u009b"},
        {"服务器返回版本为空 é \xc2\xa0 \\n", "服务器返回版本为空 é \xc2\xa0 \\n"},
        {"cut \xc2", "cut \xc2"},
    };
    ns::LogCapture capture;
    for (const auto& c : cases) ns::log(c.line);
    ASSERT_EQ(capture.lines().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(capture.lines()[i], cases[i].written);
}

}  // namespace
