#include "platform/media/ImagePickerController.h"

namespace media {

void ImagePickerController::pick(PickedMedia media) {
    if (!allowsEditing_) media.editedImagePng.reset();
    // The delegate usually dismisses the picker, which may drop the last reference to it.
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) {
        delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, media);
    }
}

void ImagePickerController::cancel() {
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
}

}  // namespace media
