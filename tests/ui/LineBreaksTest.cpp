/*
 * Checks that onOneLine puts one blank for each line break, treating a carriage return then line
 * feed as one break but a line feed then carriage return as two, and leaves every other byte,
 * valid or not, as it was.
 */
#include "platform/ui/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineBreaksTest, APasteOnOneLineHasABlankForEachLineBreakAndKeepsEverythingElse) {
    const struct {
        const char* name;
        std::string text;
        std::string line;
    } cases[] = {
        {"line feeds and carriage returns, a pair of them one blank", "a\nb\rc\r\nd\n\re", "a b c d  e"},
        {"vertical tab, form feed, next line, line and paragraph separators", "a\vb\fc\u0085d\u2028e\u2029f",
         "a b c d e f"},
        {"at either end", "\u2028ab\r\n", " ab "},
        {"Chinese, other controls and ill-formed bytes stay", "用户\t\x01\xFF\xE2\x80名", "用户\t\x01\xFF\xE2\x80名"},
        {"nothing to change", "plain text", "plain text"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::onOneLine(c.text), c.line) << c.name;
    }
}

}  // namespace
