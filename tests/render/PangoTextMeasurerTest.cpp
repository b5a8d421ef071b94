/*
 * Checks the Pango measurer for a 14-point system font through a helper that packs a width, a line
 * count and a break mode into ui::TextLimits. Line counts come from dividing a measured height by
 * the height of one measured ideograph and rounding. Parameterised suites cover single-line width
 * growing with text and wrapping under width and line limits. Single tests cover empty text,
 * whole-point sizes that scale with the font, and per-character advances that sum to just under
 * the rounded width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <limits>
#include <string>

#include "platform/render/PangoTextMeasurer.h"

namespace {

// An infinite width sets no width limit, so text breaks only at line feeds.
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

struct GrowthCase {
    const char* name;
    std::string shorter;
    std::string longer;
};

class PangoTextMeasurerTest : public ::testing::Test {
protected:
    // A line count of 0 is what the cases expecting as many lines as the text needs pass, so 0
    // stands for no line limit.
    ui::Size measure(const std::string& text, double width = kUnlimited, int lines = 0,
                     ui::LineBreakMode lineBreak = ui::LineBreakMode::WordWrap) const {
        return measurer.measure(text, font, ui::TextLimits{width, lines, lineBreak});
    }
    // Lines of a measured height, by the height of one line of the font.
    int linesIn(ui::Size size) const {
        // The ideograph is measured again on each call; rounding tolerates small leading
        // differences, so a height of 51 over a line of 17 gives 3.
        const double oneLine = measure("温").height;
        return static_cast<int>(std::lround(size.height / oneLine));
    }

    render::PangoTextMeasurer measurer;
    // Every helper measures with this font; the font-size test passes its own 28-point font.
    ui::Font font = ui::Font::systemFont(14);
};

class TextGrowth : public PangoTextMeasurerTest,
                   public ::testing::WithParamInterface<GrowthCase> {};

// Heights must match exactly, so appending words, ideographs or full-width punctuation may not
// change the line height on one unbroken line.
TEST_P(TextGrowth, LongerTextIsWiderOnOneLine) {
    const ui::Size shorter = measure(GetParam().shorter);
    const ui::Size longer = measure(GetParam().longer);
    EXPECT_GT(shorter.width, 0);
    EXPECT_GT(longer.width, shorter.width);
    EXPECT_EQ(longer.height, shorter.height);
    EXPECT_EQ(linesIn(longer), 1);
}

// Each case's name becomes the test name suffix, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Texts, TextGrowth,
                         ::testing::Values(GrowthCase{"Latin", "Ze", "Ze pay"},
                                           GrowthCase{"Chinese", "温馨", "温馨提示"},
                                           GrowthCase{"Mixed", "Ze", "Ze支付"},
                                           GrowthCase{"FullWidthPunctuation", "请稍后",
                                                      "请稍后，！"}),
                         [](const auto& info) { return info.param.name; });

struct WrapCase {
    const char* name;
    std::string text;
    double width;
    int lines;
    ui::LineBreakMode lineBreak;
    int expectedLines;
};

class TextWrapping : public PangoTextMeasurerTest,
                     public ::testing::WithParamInterface<WrapCase> {};

// Besides the line count, the width may never exceed the limit; the size is streamed into the
// failure message.
TEST_P(TextWrapping, WidthLimitBreaksIntoLines) {
    const WrapCase& c = GetParam();
    const ui::Size size = measure(c.text, c.width, c.lines, c.lineBreak);
    EXPECT_EQ(linesIn(size), c.expectedLines) << size;
    EXPECT_LE(size.width, c.width);
}

// Chinese characters are one em wide in this face: four of 14 points fit in 60 points.
INSTANTIATE_TEST_SUITE_P(
    Limits, TextWrapping,
    ::testing::Values(
        WrapCase{"ChineseUnlimited", "温馨提示温馨提示温馨提示", kUnlimited, 0,
                 ui::LineBreakMode::WordWrap, 1},
        WrapCase{"ChineseWraps", "温馨提示温馨提示温馨提示", 60, 0, ui::LineBreakMode::WordWrap, 3},
        WrapCase{"LineLimitCounts", "温馨提示温馨提示温馨提示", 60, 2, ui::LineBreakMode::WordWrap,
                 2},
        WrapCase{"TruncatingLineLimit", "温馨提示温馨提示温馨提示", 60, 1,
                 ui::LineBreakMode::TailTruncation, 1},
        WrapCase{"LatinWordsWrap", "please try again later", 50, 0, ui::LineBreakMode::WordWrap, 4},
        WrapCase{"LongWordBreaksAnywhere", "abcdefghijklmnopqrstuvwxyz", 60, 0,
                 ui::LineBreakMode::CharacterWrap, 4},
        WrapCase{"LineFeeds", "第一行\n第二行", kUnlimited, 0, ui::LineBreakMode::WordWrap, 2},
        WrapCase{"LineFeedsWithLimit", "第一行\n第二行\n第三行", kUnlimited, 2,
                 ui::LineBreakMode::WordWrap, 2}),
    [](const auto& info) { return info.param.name; });

// Empty text must measure as a default size, not as one empty line.
TEST_F(PangoTextMeasurerTest, EmptyTextTakesNoRoom) {
    EXPECT_EQ(measure(""), ui::Size{});
}

// Doubling the font must grow both sides by more than 1.8 times, which leaves room for rounding up
// to whole points.
TEST_F(PangoTextMeasurerTest, SizesAreWholePointsThatGrowWithTheFont) {
    const ui::Size small = measure("Ze支付");
    const ui::Size large = measurer.measure("Ze支付", ui::Font::systemFont(28), {});
    EXPECT_EQ(small.width, std::ceil(small.width));
    EXPECT_EQ(small.height, std::ceil(small.height));
    EXPECT_GT(large.width, 1.8 * small.width);
    EXPECT_GT(large.height, 1.8 * small.height);
}

TEST_F(PangoTextMeasurerTest, EachCharacterAdvancesTheLineUnroundedAndTogetherTheyMakeItsWidth) {
    // Some of these end between two whole points; none may be rounded to the next.
    bool between = false;
    // Counts are characters, not bytes: 支付 is six UTF-8 bytes but two advances, and empty text
    // gives none.
    const struct {
        std::string text;
        std::size_t characters;
    } cases[] = {{"a", 1}, {"ab", 2}, {"abc", 3}, {"Ze", 2}, {"支付", 2}, {"i", 1}, {"a支b付", 4}, {"", 0}};
    for (const auto& c : cases) {
        const auto advances = measurer.characterAdvances(c.text, font);
        ASSERT_EQ(advances.size(), c.characters) << c.text;
        const double advance = std::accumulate(advances.begin(), advances.end(), 0.0);
        // The sum must lie in (width - 1, width], because the width is the summed advances rounded
        // up: advances summing to 13.4 measure 14.
        EXPECT_GT(advance, measure(c.text).width - 1) << c.text;
        EXPECT_LE(advance, measure(c.text).width) << c.text;
        EXPECT_TRUE(std::all_of(advances.begin(), advances.end(), [](double a) { return a > 0; })) << c.text;
        // Records whether any sum has a fractional part, which shows that advances are not each
        // rounded up.
        between = between || advance != std::floor(advance);
    }
    EXPECT_TRUE(between) << "no advance ends between whole points";
}

}  // namespace
