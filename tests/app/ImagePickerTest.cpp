#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/media/ImagePickerController.h"
#include "platform/media/PopoverController.h"
#include "tests/support/UiTest.h"

namespace {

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

TEST_F(ImagePickerTest, CropReachesTheDelegateOnlyWhenEditingIsAllowed) {
    auto delegate = std::make_shared<RecordingPickerDelegate>();
    for (bool editing : {true, false}) {
        auto picker = std::make_shared<media::ImagePickerController>();
        picker->setDelegate(delegate);
        picker->setAllowsEditing(editing);
        picker->pick({"original", "cropped"});
        ASSERT_TRUE(delegate->picked);
        EXPECT_EQ(delegate->picked->originalImagePng, "original");
        EXPECT_EQ(delegate->picked->editedImagePng,
                  editing ? std::optional<std::string>("cropped") : std::nullopt);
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
        EXPECT_EQ(popover.anchor(), ui::Rect(70, 470, 130, 75));
        EXPECT_EQ(content->view()->frame(), ui::Rect(200, 307.5, 320, 400));
        EXPECT_EQ(root->subviews().back(), content->view());
    }
    EXPECT_FALSE(content->view()->superview());
}

}  // namespace
