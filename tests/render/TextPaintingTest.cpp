/*
 * Paints labels, text fields, a spinner, a toolbar and a self-drawing view on the fixture's 100 x
 * 100 white screen. Each test checks where ink lands by counting pixels that differ from white.
 * linesOfInk estimates painted lines from the first and last inked rows divided by one measured
 * line height. The tests cover alignment, line limits, text colour, placeholders and secure entry.
 * Further tests cover spinner animation, toolbar items after a flexible space, a long field
 * scrolling to its caret, and line breaks shown as blanks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Toolbar.h"
#include "tests/render/RenderFixture.h"

namespace {

// Regions of the 100 x 100 screen used for ink checks.
const ui::Rect kLeftHalf(0, 0, 50, 100);
const ui::Rect kRightHalf(50, 0, 50, 100);
const ui::Rect kTopBand(0, 0, 100, 30);
const ui::Rect kWhole(0, 0, 100, 100);

class TextPainting : public RenderFixture {
protected:
    std::shared_ptr<ui::Label> addLabel(const std::string& text, const ui::Rect& frame = kWhole) {
        auto label = std::make_shared<ui::Label>(frame);
        label->setText(text);
        label->setFont(ui::Font::systemFont(14));
        screen->addSubview(label);
        return label;
    }
    std::shared_ptr<ui::TextField> addField(const std::string& text) {
        auto field = std::make_shared<ui::TextField>(ui::Rect(0, 40, 100, 20));
        field->setText(text);
        screen->addSubview(field);
        return field;
    }
    // Paints anew on each call, so the count follows the views' current state.
    int inkIn(const ui::Rect& rect) { return paint().countDifferentFrom(kWhite, rect); }
    // Text lines by the height of the inked rows: each line adds one line height, and the
    // glyphs of a line are less high than that.
    int linesOfInk(const Pixels& pixels) const {
        // Each row is checked as a one-point strip across the screen; rows without ink are
        // skipped, and the first and last inked rows are kept.
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < pixels.height(); ++y) {
            if (pixels.countDifferentFrom(kWhite, {0, static_cast<double>(y), 100, 1}) == 0)
                continue;
            if (top < 0) top = y;
            bottom = y;
        }
        // No ink at all means no lines.
        if (top < 0) return 0;
        const double lineHeight =
            ui::TextMeasurer::shared().measure("温", ui::Font::systemFont(14), {}).height;
        // The ink span is shorter than the lines' full height, so truncating and adding one counts
        // lines: a span of 40 over a line of 17 gives 2 + 1 = 3.
        return static_cast<int>((bottom - top) / lineHeight) + 1;
    }
};

struct AlignmentCase {
    ui::TextAlignment alignment;
    bool inkOnTheLeft;
    bool inkOnTheRight;
};

class LabelAlignment : public TextPainting, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignment, TextSitsOnItsSide) {
    // Left text inks only the left 20 points and right text only the right 20. Centred text about
    // 56 wide spans 22 to 78 and touches neither.
    addLabel("温馨提示", {0, 0, 100, 100})->setTextAlignment(GetParam().alignment);
    // The text is about 56 points wide.
    const Pixels pixels = paint();
    EXPECT_EQ(pixels.countDifferentFrom(kWhite, {0, 0, 20, 100}) > 0, GetParam().inkOnTheLeft);
    EXPECT_EQ(pixels.countDifferentFrom(kWhite, {80, 0, 20, 100}) > 0, GetParam().inkOnTheRight);
    // The top 30 points stay blank because the one line is centred in the 100-point height.
    EXPECT_EQ(pixels.countDifferentFrom(kWhite, kTopBand), 0) << "one line, centred vertically";
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignment,
                         ::testing::Values(AlignmentCase{ui::TextAlignment::Left, true, false},
                                           AlignmentCase{ui::TextAlignment::Center, false, false},
                                           AlignmentCase{ui::TextAlignment::Right, false, true}));

struct LinesCase {
    const char* name;
    int numberOfLines;
    double labelHeight;
    int expectedLines;
};

class LabelLines : public TextPainting, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(LabelLines, LongTextWrapsAsFarAsAllowed) {
    // 28 characters, 7 to a line of 100 points.
    auto label = addLabel("温馨提示温馨提示温馨提示温馨提示温馨提示温馨提示温馨提示",
                          {0, 0, 100, GetParam().labelHeight});
    // In the last case no line limit is set, and the 40-point height alone cuts the four needed
    // lines to two.
    label->setNumberOfLines(GetParam().numberOfLines);
    EXPECT_EQ(linesOfInk(paint()), GetParam().expectedLines);
}

INSTANTIATE_TEST_SUITE_P(Lines, LabelLines,
                         ::testing::Values(LinesCase{"OneLine", 1, 100, 1},
                                           LinesCase{"AsManyAsNeeded", 0, 100, 4},
                                           LinesCase{"ThreeAtMost", 3, 100, 3},
                                           LinesCase{"AsManyAsTheHeightHolds", 0, 40, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextPainting, LabelKeepsItsTextColour) {
    addLabel("温馨提示")->setTextColor(colorOf(kRed));
    const Pixels pixels = paint();
    // Counts only strongly red pixels; antialiased edges blend toward white and fall out, so more
    // than 20 solid ones must remain.
    int reddish = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Rgb pixel = pixels.at(x, y);
            if (pixel.red > 200 && pixel.green < 60 && pixel.blue < 60) ++reddish;
        }
    }
    EXPECT_GT(reddish, 20);
}

TEST_F(TextPainting, FieldShowsPlaceholderOnlyWhileEmpty) {
    auto field = addField("");
    // With no text and no placeholder the field adds no ink on white.
    EXPECT_EQ(inkIn(kWhole), 0) << "no placeholder";
    field->setPlaceholder("请输入账号");
    const Pixels placeholder = paint();
    EXPECT_GT(placeholder.countDifferentFrom(kWhite, kWhole), 0);
    for (int x = 0; x < 100; ++x) {
        // Every pixel of the field's rows keeps red at 170 or above, so the placeholder is light
        // grey, not dark.
        for (int y = 40; y < 60; ++y) ASSERT_GE(placeholder.at(x, y).red, 170) << "light grey ink";
    }
    field->setText("Ze");
    // Real text replaces the placeholder: Ze inks less than the five ideographs.
    EXPECT_LT(paint().countDifferentFrom(kWhite, kWhole),
              placeholder.countDifferentFrom(kWhite, kWhole));
}

TEST_F(TextPainting, SecureFieldShowsOneBulletPerCharacter) {
    auto field = addField("abc");
    const int plainInk = inkIn(kWhole);
    field->setSecureTextEntry(true);
    const Pixels abc = paint();
    field->setText("支付宝");
    const Pixels chinese = paint();
    EXPECT_GT(abc.countDifferentFrom(kWhite, kWhole), 0);
    // Bullets ink differently from the plain letters. Then abc and 支付宝, three characters each,
    // must paint the field identically, one bullet per character and not per byte.
    EXPECT_NE(abc.countDifferentFrom(kWhite, kWhole), plainInk);
    for (int x = 0; x < 100; ++x) {
        for (int y = 40; y < 60; ++y) ASSERT_EQ(abc.at(x, y), chinese.at(x, y)) << x << ", " << y;
    }
}

TEST_F(TextPainting, SpinnerShowsOnlyWhileAnimating) {
    auto spinner =
        std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    spinner->setHidesWhenStopped(false);
    spinner->setHidden(false);
    screen->addSubview(spinner);
    EXPECT_EQ(inkIn(kWhole), 0);
    spinner->startAnimating();
    const Pixels turning = paint();
    EXPECT_GT(turning.countDifferentFrom(kWhite, kWhole), 0);
    // Moving the player on half a second must change the pixel at (10, 3) as the spinner turns.
    player.advance(0.5);
    EXPECT_NE(paint().at(10, 3), turning.at(10, 3)) << "the lead spoke moves on";
}

class DrawsItsName : public ui::View {
public:
    using ui::View::View;
    void drawRect(ui::DrawingContext& context, const ui::Rect& rect) override {
        context.drawText("支付成功", rect, ui::Font::systemFont(14), ui::Color::black(),
                         ui::TextAlignment::Left);
    }
};

// The view's text must land only inside its frame at (50, 50), with no ink above or to the left.
TEST_F(TextPainting, ViewsOwnDrawingLandsInItsPlace) {
    screen->addSubview(std::make_shared<DrawsItsName>(ui::Rect(50, 50, 50, 50)));
    const Pixels pixels = paint();
    EXPECT_GT(pixels.countDifferentFrom(kWhite, {50, 50, 50, 50}), 0);
    EXPECT_EQ(pixels.countDifferentFrom(kWhite, {0, 0, 100, 50}), 0);
    EXPECT_EQ(pixels.countDifferentFrom(kWhite, {0, 0, 50, 100}), 0);
}

TEST_F(TextPainting, ToolbarItemsAfterAFlexibleSpaceSitAtTheRight) {
    auto toolbar = std::make_shared<ui::Toolbar>(ui::Rect(0, 0, 100, 44));
    toolbar->setBarStyle(ui::BarStyle::Black);
    toolbar->setItems(
        {ui::BarButtonItem::flexibleSpace(),
         std::make_shared<ui::BarButtonItem>("完成", ui::BarButtonItemStyle::Done, nullptr)});
    screen->addSubview(toolbar);
    const Pixels pixels = paint();
    // On the black bar, the left half (the flexible space) stays black and the Done title inks
    // only the right half.
    EXPECT_EQ(pixels.at(5, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixels.countDifferentFrom({0, 0, 0}, {0, 0, 50, 44}), 0);
    EXPECT_GT(pixels.countDifferentFrom({0, 0, 0}, {50, 0, 50, 44}), 0);
}

TEST_F(TextPainting, ALongTextStaysInsideItsFieldAndFollowsTheCaret) {
    const ui::Rect inside(20, 40, 60, 20);
    auto field = std::make_shared<ui::TextField>(inside);
    field->setText("abcdefghijklmnopqrstuvwxyz");
    screen->addSubview(field);
    // Ink outside the field is the whole screen's ink minus the field's.
    const auto inkOutside = [&](const Pixels& pixels) {
        return pixels.countDifferentFrom(kWhite, kWhole) - pixels.countDifferentFrom(kWhite, inside);
    };
    const Pixels fromItsStart = paint();
    // Once focused, the caret sits at the end and the field scrolls to show the last letters.
    ASSERT_TRUE(field->becomeFirstResponder());
    clock->advance(0.5);  // the caret blinks off, so only the text is compared
    const Pixels atTheCaret = paint();
    EXPECT_EQ(inkOutside(fromItsStart), 0);
    EXPECT_EQ(inkOutside(atTheCaret), 0);
    // Past the caret's place at the left edge.
    const auto textDiffers = [](const Pixels& one, const Pixels& other) {
        // Columns 23 to 79 lie in the field (20 to 80), past the caret after Home; rows 40 to 59
        // are the field's rows.
        for (int x = 23; x < 80; ++x) {
            for (int y = 40; y < 60; ++y) {
                if (one.at(x, y) != other.at(x, y)) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(textDiffers(atTheCaret, fromItsStart)) << "scrolled to the caret at the end";
    // The right part of the field, x 66 to 76, must hold the letters nearest the caret at the end.
    EXPECT_GT(atTheCaret.countDifferentFrom(kWhite, {66, 40, 10, 20}), 0) << "the newest letters by the caret";
    field->moveCaret(ui::CaretMove::Home);
    // After Home the text must be back in its unscrolled place.
    EXPECT_FALSE(textDiffers(paint(), fromItsStart)) << "scrolled back to the start";
}

TEST_F(TextPainting, AFieldShowsEveryLineBreakInItsTextAsABlankOnOneLine) {
    // Each call builds, focuses, paints and then removes its own field, so fields do not pile up
    // on the screen.
    const auto paintedEditing = [&](const std::string& text) {
        auto field = std::make_shared<ui::TextField>(ui::Rect(20, 40, 60, 20));
        field->setText(text);
        screen->addSubview(field);
        EXPECT_TRUE(field->becomeFirstResponder());
        Pixels pixels = paint();
        field->removeFromSuperview();
        return pixels;
    };
    // Longer than the field: scrolled to the caret at its end.
    const Pixels oneLine = paintedEditing("abcd efghijklmnopqrstuvwxyz0123");
    // Newline, carriage return, vertical tab, form feed, next line, line separator and paragraph
    // separator each stand in for the single space. Each must give the same picture bit for bit,
    // shown as one blank on one line.
    for (const std::string lineBreak : {"\n", "\r", "\v", "\f", "\u0085", "\u2028", "\u2029"}) {
        SCOPED_TRACE(testing::PrintToString(lineBreak));
        EXPECT_EQ(paintedEditing("abcd" + lineBreak + "efghijklmnopqrstuvwxyz0123").countUnequalTo(oneLine), 0);
    }
}

}  // namespace
