/*
 * Tests SignInFields' pure checks, which run before a sign-in request goes out. They give the
 * refusal tip for a name and password, decide which single replacement a field accepts while
 * typing, and turn a saved password length into blanks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "libs/ZEuser/screens/SignInFields.h"

namespace {

using Field = SignInFields::Field;
using Tip = SignInFields::Tip;

// The checks run in order: empty name, any space in the name, '&', '=' or '%' in the name, then
// empty password. The first check that fails gives its tip and its field. For example, " " with an
// empty password yields the space tip, not the password tip.
TEST(SignInFieldsTest, ASignInStopsWithTheTipOfTheFirstFaultBeforeAnythingIsSent) {
    const struct {
        std::string name;
        std::string password;
        std::optional<Tip> tip;
    } cases[] = {
        {"", "", Tip{"用户名不能为空", Field::UserName}},
        {"al ice", "secret", Tip{"用户名不能有空格！", Field::UserName}},
        {" ", "", Tip{"用户名不能有空格！", Field::UserName}},
        // These would add or change parameters of the envelope's plain text.
        {"a&token=x", "secret", Tip{"用户名错误！", Field::UserName}},
        {"a=b", "secret", Tip{"用户名错误！", Field::UserName}},
        {"a%26", "secret", Tip{"用户名错误！", Field::UserName}},
        {"alice", "", Tip{"密码不能为空", Field::Password}},
        // Lengths and other characters are the server's to judge.
        {"a", "x", std::nullopt},
        {"玩家_01", "p@ss&=% w", std::nullopt},
        {"13800000000", "      ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignInFields::refusal(c.name, c.password), c.tip)
            << c.name << " / " << c.password;
    }
}

// Only a replacement that is exactly one space is refused. Deleting (an empty replacement), two
// spaces, and a space inside longer text are all accepted.
TEST(SignInFieldsTest, OnlyASingleTypedBlankIsRefused) {
    EXPECT_FALSE(SignInFields::acceptsReplacement(" "));
    EXPECT_TRUE(SignInFields::acceptsReplacement("a b"));
    EXPECT_TRUE(SignInFields::acceptsReplacement("  "));
    EXPECT_TRUE(SignInFields::acceptsReplacement(""));  // deleting
    EXPECT_TRUE(SignInFields::acceptsReplacement("x"));
}

// The saved text is read by its leading digits: "7x" gives 7. Negative numbers, text without
// digits, empty text and no value all give 0. Any value above 20 is capped at 20, even one far
// beyond the range of an int, such as "99999999999".
TEST(SignInFieldsTest, ASavedLengthBecomesAsManyBlanksAndAtMostTwenty) {
    const struct {
        std::optional<std::string> savedLength;
        std::size_t blanks;
    } cases[] = {
        {"6", 6},  {"20", 20}, {"21", 20}, {"99999999999", 20}, {"0", 0},
        {"-3", 0}, {"abc", 0}, {"", 0},    {std::nullopt, 0},   {"7x", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignInFields::blanksForSavedLength(c.savedLength), std::string(c.blanks, ' '))
            << c.savedLength.value_or("(none)");
    }
}

}  // namespace
