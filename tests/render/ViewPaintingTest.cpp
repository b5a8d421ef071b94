/*
 * Paints small view trees onto the fixture's 100 x 100 white screen and checks single pixels. Each
 * ViewCase becomes one instance of the parameterised ShowsWhatTheViewsSay test. Its build function
 * adds views and writes any pictures into the fixture's temporary folder, paint() renders the
 * screen, and every Probe compares one pixel within near()'s tolerance. The PicturePainting tests
 * cover what the cases can't: a picture file removed from disk, a painter's scale, and a refused
 * scale of zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/StripedPicture.h"

namespace {

// One pixel check; the point is in screen points and is truncated to whole pixels when it is read.
struct Probe {
    ui::Point point;
    Rgb expected;
};

struct ViewCase {
    const char* name;
    // Adds views to the 100 x 100 white screen; pictures go into the folder.
    std::function<void(ui::View& screen, const std::filesystem::path& folder)> build;
    std::vector<Probe> probes;
};

// Adds an opaque or translucent coloured view to the parent and returns it, so a case can nest
// views in it or set more of its properties in one expression.
std::shared_ptr<ui::View> box(ui::View& parent, const ui::Rect& frame, const Rgb& colour,
                              double alpha = 1) {
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(ui::Color::rgb255(colour.red, colour.green, colour.blue, alpha));
    parent.addSubview(view);
    return view;
}

// Red 10, green 1, blue 10 pixels across, 10 high: with caps of 10, the green middle stretches.
std::shared_ptr<ui::Image> threeBands(const std::filesystem::path& folder) {
    return writeStripedPicture(folder / "bands.png", {kRed, kGreen, kBlue}, {10, 1, 10}, 10);
}

// Wraps the picture in an image view at the given frame and adds it to the parent, returning it
// for further settings.
std::shared_ptr<ui::ImageView> pictureView(ui::View& parent, std::shared_ptr<ui::Image> image,
                                           const ui::Rect& frame) {
    auto view = std::make_shared<ui::ImageView>(std::move(image));
    view->setFrame(frame);
    parent.addSubview(view);
    return view;
}

// Its one subview fills it at each layout.
class Filled : public ui::View {
public:
    using ui::View::View;
    // Needs at least one subview; front() is the first one added.
    void layoutSubviews() override { subviews().front()->setFrame(bounds()); }
};

class ViewPainting : public RenderFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewPainting, ShowsWhatTheViewsSay) {
    GetParam().build(*screen, folder.path());
    const Pixels pixels = paint();
    for (const Probe& probe : GetParam().probes) {
        // The failure message prints the painted and expected colours, so a wrong blend can be
        // read off directly.
        EXPECT_TRUE(pixels.at(static_cast<int>(probe.point.x), static_cast<int>(probe.point.y))
                        .near(probe.expected))
            << "at " << probe.point << ": "
            << pixels.at(static_cast<int>(probe.point.x), static_cast<int>(probe.point.y))
            << ", expected " << probe.expected;
    }
}

const ViewCase kViewCases[] = {
    {"BackgroundColour",
     [](ui::View& s, auto&) {
         box(s, {10, 10, 30, 30}, kRed);
     },
     {{{20, 20}, kRed}, {{45, 20}, kWhite}}},
    {"BackgroundColourAlpha",
     [](ui::View& s, auto&) {
         // Half-transparent red over white: green and blue become about 255 x 0.5 = 127.5, which
         // near() accepts as 128.
         box(s, {10, 10, 30, 30}, kRed, 0.5);
     },
     {{{20, 20}, {255, 128, 128}}}},
    {"ViewAlpha",
     [](ui::View& s, auto&) {
         // The view's own alpha must give the same blend as a translucent background colour.
         box(s, {10, 10, 30, 30}, kRed)->setAlpha(0.5);
     },
     {{{20, 20}, {255, 128, 128}}}},
    {"TranslucentViewFadesAsAWhole",
     [](ui::View& s, auto&) {
         auto parent = box(s, {10, 10, 40, 40}, kRed);
         parent->setAlpha(0.5);
         // The blue child is drawn onto its opaque red parent first and the pair is faded
         // together. At (15, 15) the result is therefore blue blended with white, (128, 128, 255),
         // with no red showing through. (40, 40) lies outside the child and shows faded red.
         box(*parent, {0, 0, 20, 20}, kBlue);
     },
     {{{15, 15}, {128, 128, 255}}, {{40, 40}, {255, 128, 128}}}},
    {"HiddenViewAndItsSubviews",
     [](ui::View& s, auto&) {
         auto parent = box(s, {10, 10, 40, 40}, kRed);
         box(*parent, {0, 0, 20, 20}, kBlue);
         // Hiding the parent after the child is added must hide both, so every probe is white.
         parent->setHidden(true);
     },
     {{{15, 15}, kWhite}, {{40, 40}, kWhite}}},
    {"RoundedCorners",
     [](ui::View& s, auto&) {
         // With a 15-point radius on the square at 10..50, (11, 11) lies in the cut-away corner,
         // while (30, 11) on the straight top edge stays red.
         box(s, {10, 10, 40, 40}, kRed)->setCornerRadius(15);
     },
     {{{11, 11}, kWhite}, {{30, 11}, kRed}, {{30, 30}, kRed}}},
    {"ClipsSubviewsToBounds",
     [](ui::View& s, auto&) {
         auto parent = box(s, {10, 10, 20, 20}, kGreen);
         parent->setClipsToBounds(true);
         // The child reaches 15..75 on screen; clipping to the parent's 10..30 keeps (25, 25) red
         // and leaves (40, 40) white.
         box(*parent, {5, 5, 60, 60}, kRed);
     },
     {{{25, 25}, kRed}, {{40, 40}, kWhite}}},
    {"SubviewsOverflowWithoutClipping",
     [](ui::View& s, auto&) {
         // The same views without clipping: the child's overflow at (40, 40) is painted.
         box(*box(s, {10, 10, 20, 20}, kGreen), {5, 5, 60, 60}, kRed);
     },
     {{{40, 40}, kRed}}},
    {"BorderInsideTheBoundsOverSubviews",
     [](ui::View& s, auto&) {
         auto view = box(s, {10, 10, 40, 40}, kWhite);
         view->setBorderWidth(4);
         view->setBorderColor(ui::Color::rgb255(0, 0, 255));
         // The 4-point border covers 10..14 and 46..50 across and is drawn over the red child that
         // fills the bounds. That is why (11, 30) and (48, 30) are blue while (30, 30) is red.
         box(*view, {0, 0, 40, 40}, kRed);
     },
     {{{11, 30}, kBlue}, {{48, 30}, kBlue}, {{30, 30}, kRed}, {{9, 30}, kWhite}}},
    {"QuarterTurnAboutTheCentre",
     [](ui::View& s, auto&) {
         // Turning the 80 x 20 bar about its centre (50, 50) makes it 20 x 80, covering x 40..60
         // and y 10..90. So (50, 15) and (50, 85) turn red, and (15, 50), red before the turn, is
         // white.
         box(s, {10, 40, 80, 20}, kRed)
             ->setTransform(ui::Transform::rotation(std::numbers::pi / 2));
     },
     {{{50, 15}, kRed}, {{50, 85}, kRed}, {{15, 50}, kWhite}}},
    {"BoundsOriginScrollsSubviews",
     [](ui::View& s, auto&) {
         auto content = std::make_shared<ui::View>(ui::Rect(0, 0, 100, 100));
         s.addSubview(content);
         box(*content, {0, 50, 20, 20}, kRed);
         // A bounds origin of y 50 shifts the content up by 50, so the child at y 50..70 shows at
         // screen y 0..20.
         content->setBounds({0, 50, 100, 100});
     },
     {{{10, 10}, kRed}, {{10, 60}, kWhite}}},
    {"PictureStretchedOverTheBounds",
     [](ui::View& s, const std::filesystem::path& f) {
         // A 20 x 10 picture of two halves stretched to 100 x 50: red left of x 50, blue right of
         // it, and nothing below y 50.
         pictureView(s, writeStripedPicture(f / "halves.png", {kRed, kBlue}, {10, 10}, 10),
                     {0, 0, 100, 50});
     },
     {{{25, 25}, kRed}, {{75, 25}, kBlue}, {{50, 75}, kWhite}}},
    {"StretchablePictureKeepsItsCaps",
     [](ui::View& s, const std::filesystem::path& f) {
         // The 21-pixel picture in a 100-point view: red keeps 0..10, blue keeps 90..100, and the
         // single green column fills 10..90.
         pictureView(s, threeBands(f)->stretchable(10, 0), {0, 0, 100, 20});
     },
     {{{5, 10}, kRed}, {{30, 10}, kGreen}, {{70, 10}, kGreen}, {{95, 10}, kBlue}}},
    {"CapsShrinkInATooSmallView",
     [](ui::View& s, const std::filesystem::path& f) {
         // The two caps would need 20 points in a 10-point view. The probes at 2 and 8 show each
         // cap shrinks to half: red over 0..5 and blue over 5..10.
         pictureView(s, threeBands(f)->stretchable(10, 0), {0, 0, 10, 20});
     },
     {{{2, 10}, kRed}, {{8, 10}, kBlue}}},
    {"ButtonBackgroundForItsState",
     [](ui::View& s, const std::filesystem::path& f) {
         auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 50));
         button->setBackgroundImage(writeStripedPicture(f / "blue.png", {kBlue}, {4}, 4),
                                    ui::ControlState::Normal);
         button->setBackgroundImage(writeStripedPicture(f / "red.png", {kRed}, {4}, 4),
                                    ui::ControlState::Disabled);
         // The button is disabled after both pictures are set, so painting must pick the red
         // Disabled background over the blue Normal one.
         button->setEnabled(false);
         s.addSubview(button);
     },
     {{{25, 25}, kRed}}},
    {"ButtonPictureCentredAtItsSize",
     [](ui::View& s, const std::filesystem::path& f) {
         auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 60, 60));
         // The 20 x 20 picture is centred, not stretched, covering 20..40 in the 60-point button,
         // so (15, 30) stays white.
         button->setImage(writeStripedPicture(f / "red.png", {kRed}, {20}, 20),
                          ui::ControlState::Normal);
         s.addSubview(button);
     },
     {{{30, 30}, kRed}, {{15, 30}, kWhite}}},
    {"PageDotsInTheirTints",
     [](ui::View& s, auto&) {
         // Three 7-point dots 16 apart, centred: their middles at x 34, 50 and 66.
         auto dots = std::make_shared<ui::PageControl>(ui::Rect(0, 0, 100, 20));
         dots->setNumberOfPages(3);
         dots->setCurrentPage(1);
         dots->setPageIndicatorTintColor(ui::Color::rgb255(255, 0, 0));
         dots->setCurrentPageIndicatorTintColor(ui::Color::rgb255(0, 0, 255));
         s.addSubview(dots);
     },
     {{{34, 10}, kRed}, {{50, 10}, kBlue}, {{66, 10}, kRed}, {{42, 10}, kWhite}}},
    {"ASizeChangeIsLaidOutBeforePainting",
     [](ui::View& s, auto&) {
         auto filled = std::make_shared<Filled>(ui::Rect(10, 10, 10, 10));
         box(*filled, {0, 0, 0, 0}, kRed);
         s.addSubview(filled);
         // Laying out here sizes the child to 10 x 10. The frame change afterwards must trigger
         // another layout before painting, or (45, 45) would stay white.
         filled->layoutIfNeeded();
         filled->setFrame(ui::Rect(10, 10, 40, 40));
     },
     {{{45, 45}, kRed}, {{55, 45}, kWhite}}},
};

// The case names become the test names' suffixes, so each must be a valid gtest name of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Views, ViewPainting, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return info.param.name; });

class PicturePainting : public RenderFixture {};

TEST_F(PicturePainting, PictureFileGoneIsLoggedOnceAndDrawsNothing) {
    auto image = writeStripedPicture(folder.path() / "gone.png", {kRed}, {4}, 4);
    // The image object stays alive while its file is removed, so painting has to read the file and
    // fail.
    std::filesystem::remove(image->file());
    pictureView(*screen, image, {0, 0, 50, 50});
    // Capture starts after the view is added. Across the two paints exactly one log line must
    // appear, and it must name the file.
    ns::LogCapture log;
    paint();
    const Pixels pixels = paint();
    EXPECT_EQ(pixels.at(25, 25), kWhite);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("gone.png"));
}

TEST_F(PicturePainting, ScaleMultipliesPixelsPerPoint) {
    render::Painter doubled(2);
    box(*screen, {10, 10, 10, 10}, kRed);
    // At scale 2 each point is 2 x 2 pixels. The 100-point screen is 200 pixels wide and the box
    // at points 10..20 covers pixels 20..40, so pixels 21 and 39 are red and 41 is white.
    const Pixels pixels = Pixels::painted(doubled, *screen);
    ASSERT_EQ(pixels.width(), 200);
    EXPECT_EQ(pixels.at(21, 21), kRed);
    EXPECT_EQ(pixels.at(39, 39), kRed);
    EXPECT_EQ(pixels.at(41, 41), kWhite);
}

TEST_F(PicturePainting, ScaleOfZeroIsRefused) {
    ns::LogCapture log;
    // A scale of zero falls back to 1 and logs a line mentioning the scale.
    render::Painter flat(0);
    EXPECT_EQ(flat.scale(), 1);
    EXPECT_TRUE(log.contains("scale"));
}

}  // namespace
