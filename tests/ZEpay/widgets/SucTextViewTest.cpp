/*
 * Tests a view that draws a fixed list of text lines. layoutFor picks a layout from the device
 * class and, on phones, from the shape of the size. For each layout, drawing into a recording
 * context must give the same first line and a known numbered line and last line, each drawn in a
 * rect with its own top, font size and colour. A view with an empty frame must still draw its
 * lines, all zero wide, over a clear background.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/ZEpay/widgets/SucTextView.h"
#include "platform/ui/Device.h"
#include "tests/support/RecordingDrawingContext.h"
#include "tests/support/UiTest.h"

namespace {

using Layout = SucTextView::Layout;

class SucTextViewTest : public testing_support::UiTest {
protected:
    // Makes a new view for each call, so it picks up the device model set just before. It returns
    // the recorded text draws in the order the view issued them.
    std::vector<testing_support::RecordingDrawingContext::Text> drawn(const ui::Rect& frame) {
        auto view = std::make_shared<SucTextView>(frame);
        testing_support::RecordingDrawingContext context;
        view->draw(context);
        return context.texts;
    }
};

// A tablet gets Tablet at any size, even zero. On phones only the taller-than-wide 280 x 400 is
// NarrowPhone; 440 x 200, the square 300 x 300 and a zero size all come out WidePhone.
TEST_F(SucTextViewTest, LayoutFollowsDeviceClassAndOnPhonesTheShape) {
    const struct {
        bool isPad;
        ui::Size size;
        Layout layout;
    } cases[] = {
        {true, {354, 200}, Layout::Tablet},     {true, {200, 354}, Layout::Tablet},
        {true, {0, 0}, Layout::Tablet},         {false, {280, 400}, Layout::NarrowPhone},
        {false, {440, 200}, Layout::WidePhone}, {false, {300, 300}, Layout::WidePhone},
        {false, {0, 0}, Layout::WidePhone},
    };
    for (const auto& c : cases) {
        // Streams the case's inputs, so a failing row names itself.
        EXPECT_EQ(SucTextView::layoutFor(c.isPad, c.size), c.layout) << c.isPad << " " << c.size;
    }
}

TEST_F(SucTextViewTest, DrawsEachLineInARectAsWideAsTheViewAndAsHighAsItsFont) {
    const auto grey = SucTextView::grey();
    const auto red = SucTextView::red();
    EXPECT_EQ(grey, ui::Color::rgb255(99, 99, 99));
    EXPECT_EQ(red, ui::Color::rgb255(231, 76, 60));
    // y is the line's top within the view; size is both the rect's height and the system font
    // size.
    struct Line {
        double y;
        double size;
        ui::Color color;
    };
    const struct {
        const char* model;
        ui::Rect frame;
        std::vector<Line> lines;
        // Lines whose exact text shows the layout's breaks and blanks.
        std::size_t numberedLine;
        // The line at index numberedLine must match numberedText exactly, and so must the last
        // line match lastText; together they show where each layout breaks its text.
        std::string numberedText;
        std::string lastText;
    } cases[] = {
        {"iPad",
         {38.75, 130.5, 354, 167.5},
         {{0, 15, grey},
          {25, 15, grey},
          {47, 15, grey},
          {69, 15, grey},
          {91, 15, grey},
          {123, 12, red},
          {140, 12, red}},
         1,
         "1   卡类支付属于延时类支付，故由于网络延迟及处",
         "问，请联系游戏开发商解决，谢谢！"},
        {"iPhone",
         {0, 130.5, 280, 400},
         {{0, 15, grey},
          {25, 15, grey},
          {47, 15, grey},
          {69, 15, grey},
          {91, 15, grey},
          {113, 15, grey},
          {145, 12, red},
          {162, 12, red}},
         4,
         "2   账号或密码输入错误、或是卡内金额不",
         "有任何疑问，请联系游戏开发商解决，谢谢！"},
        {"iPhone",
         {0, 130.5, 440, 200},
         {{0, 12, grey},
          {22, 12, grey},
          {41, 12, grey},
          {60, 12, grey},
          {86, 12, red},
          {106, 12, red}},
         3,
         "2  账号或密码输入错误、或是卡内金额不足以支付本次交易，都会导致支付失败。",
         "商解决，谢谢！"},
    };
    for (const auto& c : cases) {
        // Set before drawn() builds the view, so the view lays itself out for this model.
        ui::Device::current().setModel(c.model);
        const auto texts = drawn(c.frame);
        // Stops the case before c.lines is indexed past its end when the line counts differ.
        ASSERT_EQ(texts.size(), c.lines.size()) << c.model << " " << c.frame;
        EXPECT_EQ(texts.front().text, "特别说明：");
        EXPECT_EQ(texts[c.numberedLine].text, c.numberedText);
        EXPECT_EQ(texts.back().text, c.lastText);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& line = c.lines[i];
            // The x is always 0 and the width is the frame's width, so the frame's origin (38.75
            // on iPad) never moves the text. On the tablet, the red lines start at 123, 32 below
            // the grey line at 91, where the grey lines before it step by 22.
            EXPECT_EQ(texts[i].rect, ui::Rect(0, line.y, c.frame.width(), line.size))
                << c.frame << " line " << i;
            EXPECT_EQ(texts[i].font, ui::Font::systemFont(line.size)) << i;
            EXPECT_EQ(texts[i].color, line.color) << c.frame << " line " << i;
            EXPECT_EQ(texts[i].alignment, ui::TextAlignment::Left);
        }
    }
}

// The view is built with no frame at all. Its background must be clear, and its lines keep a zero
// width.
TEST_F(SucTextViewTest, ViewWithAnEmptyFrameDrawsOnlyZeroWidthRectsAndIsTransparent) {
    const auto view = std::make_shared<SucTextView>();
    EXPECT_EQ(view->backgroundColor(), ui::Color::clear());
    const auto texts = drawn({});
    // Guards the loop below, which would pass without checking anything if nothing were drawn.
    ASSERT_FALSE(texts.empty());
    for (const auto& text : texts) EXPECT_EQ(text.rect.width(), 0) << text.text;
}

}  // namespace
