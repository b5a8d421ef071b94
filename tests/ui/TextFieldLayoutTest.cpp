/*
 * Checks TextFieldLayout, read from a field's state, against hand-worked places. It gives the
 * horizontal scroll, the text's x and the caret's x for each alignment, editing state and caret
 * move, and bullets for secure text. It also checks that the shown text keeps one line, with a
 * blank for each line break and a replacement character for each ill-formed sequence or zero,
 * while caret boundaries still count UTF-16 units of the real text.
 */
#include "platform/ui/TextFieldLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/ui/TextField.h"
#include "tests/support/UiTest.h"

namespace {

using ui::CaretMove;
using ui::TextAlignment;

class TextFieldLayoutTest : public testing_support::UiTest {};

// Joins times copies of text; zero or fewer times give an empty string.
std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// Moves the caret to the start, then right the given number of characters.
std::vector<CaretMove> homeThenRight(int characters) {
    std::vector<CaretMove> moves{CaretMove::Home};
    moves.insert(moves.end(), characters, CaretMove::Right);
    return moves;
}

// A field 100 points wide, its text ten points a character: 15 characters are 150 wide and the
// room beside the caret is 98. Places are in the field's own coordinates.
TEST_F(TextFieldLayoutTest, TheTextScrollsOnlyAsFarAsTheCaretNeedsWhileEditing) {
    enum class Editing { Never, Now, Ended };
    const std::string longText = repeated("a", 15);
    const struct {
        const char* name;
        std::string text;
        bool secure;
        TextAlignment alignment;
        Editing editing;
        std::vector<CaretMove> moves;
        // Worked from the room of 98: the caret at the end of 150 scrolls 150 - 98 = 52, so the
        // text starts at -52 and the caret sits at 98. Twelve steps from home put the caret at
        // 120, a scroll of 22. Three steps left from the end leave the caret at 68 with no new
        // scroll. Right-aligned, three characters start at 98 - 30 = 68 while editing and 100 - 30
        // = 70 otherwise; centred they start at (98 - 30) / 2 = 34.
        double scroll;
        double textX;
        double caretX;
    } cases[] = {
        {"short, left", "abc", false, TextAlignment::Left, Editing::Now, {}, 0, 0, 30},
        {"short, right, not editing", "abc", false, TextAlignment::Right, Editing::Never, {}, 0, 70, 0},
        {"short, right, editing: the caret keeps its width inside", "abc", false, TextAlignment::Right,
         Editing::Now, {}, 0, 68, 98},
        {"short, centred", "abc", false, TextAlignment::Center, Editing::Now, {}, 0, 34, 64},
        {"long, caret at the end", longText, false, TextAlignment::Left, Editing::Now, {}, 52, -52, 98},
        {"long, caret home", longText, false, TextAlignment::Left, Editing::Now, {CaretMove::Home}, 0, 0, 0},
        {"long, the text stands still while the caret moves inside it", longText, false, TextAlignment::Left,
         Editing::Now, {CaretMove::Left, CaretMove::Left, CaretMove::Left}, 52, -52, 68},
        {"long, from home the caret pushes the text only as far as it must", longText, false,
         TextAlignment::Left, Editing::Now, homeThenRight(12), 22, -22, 98},
        {"long, right-aligned, not editing: shown from its start", longText, false, TextAlignment::Right,
         Editing::Never, {}, 0, 0, 0},
        {"long, editing ended: shown from its start again", longText, false, TextAlignment::Left,
         Editing::Ended, {}, 0, 0, 0},
        {"secure, a bullet a character", repeated("用户😀", 5), true, TextAlignment::Left, Editing::Now, {}, 52,
         -52, 98},
    };
    // Five copies of three characters make 15, as wide as the long text, so the secure case
    // scrolls the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = std::make_shared<ui::TextField>(ui::Rect(20, 5, 100, 30));
        field->setFont(ui::Font::systemFont(10));
        field->setTextAlignment(c.alignment);
        field->setSecureTextEntry(c.secure);
        field->setText(c.text);
        if (c.editing != Editing::Never) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        for (const auto move : c.moves) field->moveCaret(move);
        if (c.editing == Editing::Ended) {
            ASSERT_TRUE(field->resignFirstResponder());
        }

        // The layout is built after every move, and the scroll the field keeps must agree with the
        // one the layout computes.
        const ui::TextFieldLayout layout(*field);
        EXPECT_EQ(field->textScrollOffset(), c.scroll);
        EXPECT_EQ(layout.scrollOffset(), c.scroll);
        EXPECT_EQ(layout.textX(), c.textX);
        // Only an editing field has a caret to place.
        if (c.editing == Editing::Now) {
            EXPECT_EQ(layout.caretX(), c.caretX);
        }
        // The text area is the field's bounds, at the origin though the frame starts at 20, 5.
        EXPECT_EQ(layout.textArea(), field->bounds());
        if (c.secure) {
            EXPECT_EQ(layout.shownText(), repeated("\u2022", 15));
        }
    }
}

// One line, whatever the text holds: each character that would break the line is shown as one
// blank, each ill-formed sequence or zero as one replacement character, so a caret and a tap stand
// where the drawn characters do.
TEST_F(TextFieldLayoutTest, EveryLineBreakShowsAsABlankAndEveryCharacterAsOne) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"line and paragraph separators", "ab\u2028cd\u2029e", "ab cd e"},
        {"line feed, carriage return, both", "a\nb\rc\r\nd", "a b c  d"},
        {"vertical tab, form feed, next line", "a\vb\fc\u0085d", "a b c d"},
        {"ill-formed bytes and a zero", std::string("a\xFF") + '\0' + "b", "a\uFFFD\uFFFDb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = std::make_shared<ui::TextField>(ui::Rect(0, 0, 100, 30));
        field->setFont(ui::Font::systemFont(10));
        field->setText(c.text);
        const ui::TextFieldLayout layout(*field);
        EXPECT_EQ(layout.shownText(), c.shown);
        // Ten points a character: the last boundary at the shown text's end.
        EXPECT_EQ(layout.caretPositionNearest(1000), ns::Text::utf16Length(c.text));
        // The expected width is ten points for each counted boundary of the shown text.
        EXPECT_EQ(field->shownText()->width(), 10.0 * static_cast<double>(field->shownText()->boundaries().count()));
    }
}

}  // namespace
