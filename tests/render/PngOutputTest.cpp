/*
 * Checks writing a screen to a PNG file through the painter. One test builds a label, a button
 * with a picture and an alert, writes them at scale 2, reads the file back and samples known
 * points. Others check refusal of an empty screen, refusal of an unwritable place, and replacement
 * of an existing file. The fixture's 320 x 480 point screen gives 640 x 960 pixels when doubled.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/StripedPicture.h"

namespace {

class PngOutput : public RenderFixture {
protected:
    PngOutput() { screen->setFrame({0, 0, 320, 480}); }
};

TEST_F(PngOutput, ScreenWithTextPictureAndAlertAtTwicePointSize) {
    auto label = std::make_shared<ui::Label>(ui::Rect(20, 40, 280, 30));
    label->setText("温馨提示：请立即注册正式账号");
    screen->addSubview(label);
    auto button = std::make_shared<ui::Button>(ui::Rect(100, 90, 120, 44));
    button->setBackgroundColor(ui::Color::rgb255(52, 130, 199));
    button->setCornerRadius(6);
    button->setImage(writeStripedPicture(folder.path() / "red.png", {kRed}, {30}, 20),
                     ui::ControlState::Normal);
    screen->addSubview(button);
    auto alert = std::make_shared<ui::AlertView>("提示", "确定要退出游戏吗?",
                                                 std::weak_ptr<ui::AlertViewDelegate>{}, "取消",
                                                 std::vector<std::string>{"确定"});
    alert->show();

    render::Painter doubled(2);
    const auto file = folder.path() / "screen.png";
    ASSERT_TRUE(doubled.writePng(*screen, file));
    // A copy is kept in the build directory for a person to look at; the checks below read the
    // original file.
    std::filesystem::copy_file(file,
                               std::filesystem::path(DIZUVODOVA_BINARY_DIR) / "render-sample.png",
                               std::filesystem::copy_options::overwrite_existing);

    const Pixels pixels = Pixels::fromPng(file);
    ASSERT_EQ(pixels.width(), 640);
    ASSERT_EQ(pixels.height(), 960);
    // Everything under the alert is dimmed to 60 %.
    EXPECT_TRUE(pixels.at(2 * 160, 2 * 112).near({153, 0, 0}))
        << "the picture in the button's middle";
    // Point (105, 112) is inside the button but left of its 30-point picture; 52, 130, 199 at 60 %
    // give about 31, 78, 119.
    EXPECT_TRUE(pixels.at(2 * 105, 2 * 112).near({31, 78, 119})) << "the button around it";
    // The label at (20, 40, 280, 30) points covers pixels (40, 80, 560, 60).
    EXPECT_GT(pixels.countDifferentFrom({153, 153, 153}, {40, 80, 560, 60}), 200)
        << "the label's text";
    // The alert's box comes from the painter's layout. Six pixels inside its left edge is the
    // alert's light fill; six pixels outside is dimmed white.
    const auto box = doubled.frontAlertLayout(*screen)->box;
    EXPECT_TRUE(pixels.at(static_cast<int>(2 * box.minX()) + 6, 2 * 240).near({247, 247, 247}))
        << "the alert";
    EXPECT_TRUE(pixels.at(static_cast<int>(2 * box.minX()) - 6, 2 * 240).near({153, 153, 153}))
        << "beside it";
    EXPECT_GT(pixels.countDifferentFrom({247, 247, 247}, {2 * box.minX(), 2 * box.minY(),
                                                          2 * box.width(), 2 * box.height()}),
              500)
        << "the alert's texts";
}

TEST_F(PngOutput, NothingToPaintIsRefused) {
    // A zero width leaves nothing to paint: writePng must return false, log, and leave the folder
    // empty.
    screen->setFrame({0, 0, 0, 40});
    ns::LogCapture log;
    EXPECT_FALSE(painter.writePng(*screen, folder.path() / "empty.png"));
    EXPECT_TRUE(log.contains("no picture"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(PngOutput, UnwritablePlaceLeavesNoFile) {
    ns::LogCapture log;
    // The missing subfolder is not created, so the write fails and no partial file remains.
    EXPECT_FALSE(painter.writePng(*screen, folder.path() / "missing" / "screen.png"));
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(PngOutput, ExistingFileIsReplacedWhole) {
    const auto file = folder.path() / "screen.png";
    ASSERT_TRUE(painter.writePng(*screen, file));
    screen->setBackgroundColor(colorOf(kBlue));
    ASSERT_TRUE(painter.writePng(*screen, file));
    EXPECT_EQ(Pixels::fromPng(file).at(10, 10), kBlue);
    // Exactly one entry: the second write replaced the file without leaving another beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
