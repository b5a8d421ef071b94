#pragma once

#include <filesystem>
#include <memory>

#include "platform/media/ImagePickerControllerDelegate.h"
#include "platform/ui/ViewController.h"

namespace media {

// The phone's numbering.
enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

// The screen on which the player picks an image from the photo album, presented modally or
// inside a popover. Its view offers the album's pictures (ImagePickerView); the player's two
// choices, pick and cancel, come from that view (or a test acting as the player) and reach the
// delegate, which is not owned. Main thread only.
class ImagePickerController : public ui::ViewController {
public:
    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerSourceType type) { sourceType_ = type; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }

    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The player chose an image; without editing allowed there is no edited image to pass on.
    void pick(PickedMedia media);
    void cancel();

    void loadView() override;

private:
    // The picture, and the square of it the player kept, as the delegate receives them.
    void picked(const std::filesystem::path& picture, const ui::Rect& square);

    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace media
