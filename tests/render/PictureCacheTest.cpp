/*
 * Checks that pictures shown by image views are decoded lazily, and only once per file. One decode
 * is shared across views, stretchable variants and painters. Decodes are counted through the
 * shared cache. The show helper adds an image view with a frame to the screen. Other tests cover a
 * memory warning emptying the cache and a cut-off file whose header still gives its size.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/StripedPicture.h"

namespace {

class PictureCacheTest : public RenderFixture {
protected:
    // The cache is shared between tests; clearing it first stops one test's decodes from serving
    // another's paints.
    PictureCacheTest() { render::PictureCache::shared().clear(); }

    std::shared_ptr<ui::ImageView> show(std::shared_ptr<ui::Image> image, const ui::Rect& frame) {
        auto view = std::make_shared<ui::ImageView>(std::move(image));
        view->setFrame(frame);
        screen->addSubview(view);
        return view;
    }

    std::size_t decodes() const { return render::PictureCache::shared().decodedCount(); }
};

TEST_F(PictureCacheTest, APictureShownByTwoViewsAndTwoPaintersIsDecodedOnce) {
    // This already loads red.png once; loading it again by path gives a second image of the same
    // file, which must still share the one decode.
    const auto red = writeStripedPicture(folder.path() / "red.png", {kRed}, {10}, 10);
    const auto again = ui::Image::fromPngFile(folder.path() / "red.png");
    const std::size_t before = decodes();

    show(red, {0, 0, 10, 10});
    show(again->stretchable(2, 2), {20, 0, 30, 10});
    const Pixels first = paint();
    // A second painter at scale 2 paints the same screen, so the stretched view at point (35, 5)
    // lands at pixel (70, 10).
    render::Painter secondPainter(2);
    const Pixels second = Pixels::painted(secondPainter, *screen);

    // The difference from before is compared, not the raw count.
    EXPECT_EQ(decodes() - before, 1u);
    EXPECT_TRUE(first.at(5, 5).near(kRed));
    EXPECT_TRUE(first.at(35, 5).near(kRed));
    EXPECT_TRUE(second.at(70, 10).near(kRed));
}

TEST_F(PictureCacheTest, BuildingAViewDecodesNothingUntilItIsDrawn) {
    const std::size_t before = decodes();
    const auto view = show(writeStripedPicture(folder.path() / "blue.png", {kBlue}, {4}, 4),
                           {0, 0, 4, 4});
    // The frame is known without reading the picture, and the count stays unchanged until the
    // first paint.
    EXPECT_EQ(view->frame().size, (ui::Size{4, 4}));
    EXPECT_EQ(decodes(), before);
    paint();
    EXPECT_EQ(decodes(), before + 1);
}

TEST_F(PictureCacheTest, TheMemoryWarningEmptiesTheCacheAndTheNextPaintDecodesAgain) {
    show(writeStripedPicture(folder.path() / "green.png", {kGreen}, {10}, 10), {0, 0, 10, 10});
    paint();
    const std::size_t before = decodes();

    // The warning is raised on the shared application; the next paint must decode green.png again
    // and still draw it green.
    ui::Application::shared().receiveMemoryWarning();
    const Pixels pixels = paint();

    EXPECT_EQ(decodes(), before + 1);
    EXPECT_TRUE(pixels.at(5, 5).near(kGreen));
}

TEST_F(PictureCacheTest, AGoodHeaderOverBrokenPixelsDrawsNothingAndIsLoggedOnce) {
    const auto good = folder.path() / "good.png";
    writeStripedPicture(good, {kRed}, {10}, 10);
    // Reads the whole valid PNG, then keeps only its first 40 bytes in broken.png: enough for the
    // 10 x 10 size checked below, but not the pixels.
    std::string bytes(std::filesystem::file_size(good), '\0');
    std::ifstream(good, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto broken = folder.path() / "broken.png";
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 40);

    const auto image = ui::Image::fromPngFile(broken);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (ui::Size{10, 10}));
    show(image, {0, 0, 10, 10});
    // Capturing starts after loading, so only painting's messages count. Two paints must log a
    // single line and leave the white background.
    ns::LogCapture captured;
    const Pixels first = paint();
    paint();

    EXPECT_TRUE(first.at(5, 5).near(kWhite));
    EXPECT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.contains("cannot read picture"));
}

}  // namespace
