/*
 * Tests the picture picker: SquareCrop's mapping from the crop view's offset and scale to a
 * whole-pixel square inside the picture; an ImagePickerController whose view lists album pictures,
 * lets a square be dragged and hands both PNGs to a recording delegate; the direct pick and cancel
 * path; and where a PopoverController puts its content in root coordinates. FileAlbum feeds fixed
 * paths through the installed media::Services, and pngSize reads a result's dimensions from its
 * PNG header.
 */
#include <gtest/gtest.h>

#include "platform/foundation/File.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/media/ImagePickerController.h"
#include "platform/media/ImagePickerView.h"
#include "platform/media/PopoverController.h"
#include "platform/media/Services.h"
#include "platform/media/SquareCrop.h"
#include "platform/ui/Image.h"
#include "tests/support/PngFile.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

namespace {

// Keeps the last picked media and counts cancels, so tests can check what reached the delegate.
class RecordingPickerDelegate : public media::ImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(media::ImagePickerController&,
                                                            const media::PickedMedia& info) override {
        picked = info;
    }
    void imagePickerControllerDidCancel(media::ImagePickerController&) override { ++cancels; }

    std::optional<media::PickedMedia> picked;
    int cancels = 0;
};

class ImagePickerTest : public testing_support::UiTest {};

// An album of picture files, as the desktop's folder album offers them.
class FileAlbum : public media::PhotoAlbum {
public:
    std::vector<std::filesystem::path> pictures() const override { return files; }
    std::vector<std::filesystem::path> files;

protected:
    // A save finishes at once, reporting std::nullopt for its request.
    void write(RequestId id, std::string) override { didFinishSaving(id, std::nullopt); }
};

// The size a PNG's header gives.
ui::Size pngSize(const std::string& png) {
    // Reads a big-endian 32-bit value at a byte offset; a PNG's 8-byte signature is followed by
    // the IHDR length and type, so width starts at byte 16 and height at byte 20.
    const auto word = [&](std::size_t at) {
        return static_cast<double>((static_cast<unsigned char>(png[at]) << 24) |
                                   (static_cast<unsigned char>(png[at + 1]) << 16) |
                                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]));
    };
    // A string shorter than 24 bytes cannot hold both fields, so it yields an empty size.
    return png.size() < 24 ? ui::Size{} : ui::Size{word(16), word(20)};
}

// Offsets are divided by scale and clamped so the square stays inside: for 60x40 at scale 7.6,
// offset 76 gives x 10, and offset 500 gives about 65.8, held to 60 - 40 = 20; the side is the
// shorter side cut to whole pixels, so 25.5 gives 25.
TEST_F(ImagePickerTest, TheSquareIsTheShorterSideHeldInsideThePicture) {
    const struct {
        ui::Size picture;
        ui::Point offset;
        double scale;
        ui::Rect square;
    } cases[] = {
        {{60, 40}, {76, 0}, 7.6, {10, 0, 40, 40}},     // opened centred
        {{60, 40}, {500, 30}, 7.6, {20, 0, 40, 40}},   // dragged past the far edges
        {{60, 40}, {-80, -5}, 7.6, {0, 0, 40, 40}},    // and past the near ones
        {{30, 90}, {0, 100}, 2, {0, 50, 30, 30}},      // a tall picture moves up and down
        {{25.5, 25.5}, {0, 0}, 1, {0, 0, 25, 25}},     // whole pixels only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(media::SquareCrop::inPicture(c.picture, c.offset, c.scale), c.square)
            << c.picture.width << "x" << c.picture.height;
    }
}

TEST_F(ImagePickerTest, ThePlayerPicksAnAlbumPictureAndTheSquareMovedOverItReachesTheDelegate) {
    testing_support::TemporaryFolder folder;
    auto album = std::make_shared<FileAlbum>();
    // The order of files is the order of the grid buttons, so button 0 shows the 60x40 picture.
    album->files = {folder.path() / "IMG_0002.png", folder.path() / "IMG_0001.png"};
    testing_support::writePng(album->files[0], 60, 40);
    testing_support::writePng(album->files[1], 10, 10);
    // Only the album is installed; the install with nothing at the end removes it so later tests
    // do not see it.
    media::Services::install({nullptr, nullptr, album});
    auto delegate = std::make_shared<RecordingPickerDelegate>();
    auto picker = std::make_shared<media::ImagePickerController>();
    picker->setDelegate(delegate);
    picker->setAllowsEditing(true);
    auto view = std::dynamic_pointer_cast<media::ImagePickerView>(picker->view());
    ASSERT_NE(view, nullptr);
    // A 320x480 frame gives a 304-point crop square; the 60x40 picture scaled to 304 high is 456
    // wide, so centring puts the offset at (456 - 304) / 2 = 76.
    view->setFrame(ui::Rect(0, 0, 320, 480));
    view->layoutIfNeeded();
    ASSERT_EQ(view->pictureButtons().size(), 2u);
    EXPECT_EQ(ui::Image::sizeOf(view->pictureButtons()[0]->currentBackgroundImage()), (ui::Size{60, 40}));

    view->pictureButtons()[0]->tapped();
    view->layoutIfNeeded();
    ASSERT_TRUE(view->isEditing());
    const auto& crop = view->cropArea();
    EXPECT_EQ(crop->frame().size, (ui::Size{304, 304}));
    EXPECT_EQ(crop->contentOffset(), (ui::Point{76, 0}));  // centred
    // Offset 152 is the far end, 456 - 304, which maps to x 20 in the picture; the edited PNG is
    // the 40x40 square.
    crop->setContentOffset({152, 0});                    // the player drags the picture fully left
    view->chooseButton()->tapped();

    ASSERT_TRUE(delegate->picked);
    // The original reaches the delegate as the file's bytes unchanged.
    EXPECT_EQ(delegate->picked->originalImagePng, ns::File::read(album->files[0]));
    ASSERT_TRUE(delegate->picked->editedImagePng);
    EXPECT_EQ(pngSize(*delegate->picked->editedImagePng), (ui::Size{40, 40}));

    delegate->picked.reset();
    view->cancelButton()->tapped();  // from the editing back to the grid
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(delegate->cancels, 0);
    // Only the cancel from the grid reaches the delegate.
    view->cancelButton()->tapped();
    EXPECT_EQ(delegate->cancels, 1);
    media::Services::install({});
}

TEST_F(ImagePickerTest, CropReachesTheDelegateOnlyWhenEditingIsAllowed) {
    auto delegate = std::make_shared<RecordingPickerDelegate>();
    for (bool editing : {true, false}) {
        auto picker = std::make_shared<media::ImagePickerController>();
        picker->setDelegate(delegate);
        picker->setAllowsEditing(editing);
        // pick skips the view; the cropped PNG is passed on only while editing is allowed and is
        // dropped otherwise.
        picker->pick({"original", "cropped"});
        ASSERT_TRUE(delegate->picked);
        EXPECT_EQ(delegate->picked->originalImagePng, "original");
        EXPECT_EQ(delegate->picked->editedImagePng,
                  editing ? std::optional<std::string>("cropped") : std::nullopt);
        // Both rounds cancel on the shared delegate, so it counts two.
        picker->cancel();
    }
    EXPECT_EQ(delegate->cancels, 2);
}

TEST_F(ImagePickerTest, PopoverSitsBesideItsAnchorOnTopAndGoesWhenDropped) {
    auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 1024, 768));
    auto inner = std::make_shared<ui::View>(ui::Rect(10, 20, 500, 500));
    root->addSubview(inner);
    auto content = std::make_shared<ui::ViewController>();
    {
        media::PopoverController popover(content);
        popover.setPopoverContentSize({320, 400});
        popover.presentPopoverFromRect({60, 450, 130, 75}, *inner, media::kPopoverArrowDirectionLeft,
                                       ui::Animated::Yes);
        EXPECT_TRUE(popover.isPopoverVisible());
        // The anchor rect moves from inner's coordinates to the root's by inner's origin (10, 20),
        // so (60, 450) becomes (70, 470). With the arrow on the left the content starts at the
        // anchor's right edge, 70 + 130 = 200, and is centred on it vertically: 470 + 75/2 - 400/2
        // = 307.5.
        EXPECT_EQ(popover.anchor(), ui::Rect(70, 470, 130, 75));
        EXPECT_EQ(content->view()->frame(), ui::Rect(200, 307.5, 320, 400));
        // The content view is added last to the root, so it sits above every other subview.
        EXPECT_EQ(root->subviews().back(), content->view());
    }
    // Destroying the popover at the end of its scope takes the content view off the root.
    EXPECT_FALSE(content->view()->superview());
}

}  // namespace
