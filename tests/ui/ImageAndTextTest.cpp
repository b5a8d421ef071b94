/*
 * Checks that pictures load by relative path from the main bundle's root. A picture's size in
 * points is its PNG's pixel size, and a missing, unreadable, escaping or empty path gives no
 * picture and a zero size. A stretchable copy keeps the file and size of its source, and the
 * fixed-advance measurer and a label's sizeToFit wrap and size text as expected. The fixture
 * writes its PNGs into a temporary folder, points the main bundle at that folder, and puts the old
 * root back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/ui/FixedAdvanceTextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/PngFile.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

namespace {

class ImageTest : public testing_support::UiTest {
protected:
    // previousRoot is read in the initialiser list, before the body switches the root, so the
    // destructor can restore it.
    ImageTest() : previousRoot(ns::Bundle::main().root()) {
        testing_support::writePng(bundle.path() / "ZE_userImg.bundle/alertBg.png", 400, 260);
        testing_support::writePng(bundle.path() / "odd.png", 3, 5);
        // A file with a picture's name that holds plain text, to reach the unreadable-file path.
        std::ofstream(bundle.path() / "text.png") << "not a picture";
        ns::Bundle::main().setRoot(bundle.path());
    }
    // The destructor body runs before the members are destroyed, so the bundle points back at its
    // old root before the temporary folder goes away.
    ~ImageTest() override { ns::Bundle::main().setRoot(previousRoot); }

    testing_support::TemporaryFolder bundle;
    std::filesystem::path previousRoot;
};

TEST_F(ImageTest, PictureSizeInPointsIsThePngsPixelSizeAndNothingWhenMissing) {
    const struct {
        const char* path;
        bool exists;
        ui::Size size;
    } cases[] = {
        {"ZE_userImg.bundle/alertBg.png", true, {400, 260}},
        {"odd.png", true, {3, 5}},
        {"ZE_userImg_iPad.bundle/alertBg_iPad.png", false, {0, 0}},
        {"text.png", false, {0, 0}},
        {"../odd.png", false, {0, 0}},
        {"", false, {0, 0}},
    };
    // An ImageView built from a picture is expected to take a frame at the origin with the
    // picture's size, and a zero frame for no picture.
    for (const auto& c : cases) {
        auto image = ui::Image::named(c.path);
        EXPECT_EQ(image != nullptr, c.exists) << c.path;
        EXPECT_EQ(ui::Image::sizeOf(image), c.size) << c.path;
        EXPECT_EQ(std::make_shared<ui::ImageView>(image)->frame(), ui::Rect(ui::Point{}, c.size))
            << c.path;
    }
}

TEST_F(ImageTest, AFileThatIsNotAPictureIsLogged) {
    ns::LogCapture captured;
    EXPECT_EQ(ui::Image::named("text.png"), nullptr);
    EXPECT_EQ(ui::Image::named("missing.png"), nullptr);
    // Only the unreadable file is expected to be logged; a missing file gives null without a log
    // line, hence a single line.
    EXPECT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.contains("not a readable PNG"));
}

// The caps of 50 and 30 exceed the 3 by 5 picture and are still recorded as given, and the source
// picture stays plain.
TEST_F(ImageTest, StretchableCopyKeepsFileAndSizeAndRecordsItsCaps) {
    auto plain = ui::Image::named("odd.png");
    auto stretched = plain->stretchable(50, 30);
    EXPECT_FALSE(plain->isStretchable());
    EXPECT_TRUE(stretched->isStretchable());
    EXPECT_EQ(stretched->file(), plain->file());
    EXPECT_EQ(stretched->size(), (ui::Size{3, 5}));
    EXPECT_EQ(stretched->leftCapWidth(), 50);
    EXPECT_EQ(stretched->topCapHeight(), 30);
}

TEST(TextMeasurerTest, FixedAdvanceMeasurerWrapsAtTheWidthAndAtLineFeeds) {
    const ui::FixedAdvanceTextMeasurer measurer;
    const struct {
        const char* text;
        double size;
        ui::TextLimits limits;
        ui::Size expected;
    } cases[] = {
        {"Ze用户系统", 18, {}, {108, 18}},
        {"", 18, {}, {0, 0}},
        {"ab\ncde", 10, {}, {30, 20}},
        {"ab\ncde", 10, {.lines = 1}, {20, 10}},
        {"abcdefghij", 10, {.width = 35}, {30, 40}},
        {"abcdefghij", 10, {.width = 35, .lines = 2}, {30, 20}},
        {"ab", 10, {.width = 5}, {10, 20}},  // at least one character a line
        {"a\n", 10, {}, {10, 20}},
    };
    // With no limits, a character advances by the font's point size and a line is that size high:
    // six characters at 18 points give 108 by 18. A width of 35 fits three 10-point characters, so
    // ten letters take four lines, 30 by 40, or 30 by 20 when held to two lines. A trailing line
    // feed adds an empty line: "a\n" is 20 high.
    for (const auto& c : cases) {
        EXPECT_EQ(measurer.measure(c.text, ui::Font::systemFont(c.size), c.limits), c.expected)
            << c.text;
    }
}

TEST_F(ImageTest, LabelSizeToFitUsesTheSharedMeasurerAndKeepsItsOrigin) {
    auto label = std::make_shared<ui::Label>(ui::Rect(7, 9, 1, 1));
    label->setText("Ze支付");
    label->setFont(ui::Font::systemFont(20));
    // Four characters at 20 points give 80 by 20, and the origin 7, 9 of the old frame is kept.
    label->sizeToFit();
    EXPECT_EQ(label->frame(), ui::Rect(7, 9, 80, 20));

    // The expected sizes below fit an advance of half the point size and lines one and a half
    // times it: 10 wide, and two kept lines of 30 give 60.
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedAdvanceTextMeasurer>(0.5, 1.5));
    label->setText("a\nb\nc");
    label->setNumberOfLines(2);
    label->sizeToFit();
    EXPECT_EQ(label->frame(), ui::Rect(7, 9, 10, 60));
}

}  // namespace
