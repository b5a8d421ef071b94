/*
 * Passes the player's choices from its ImagePickerView to the delegate. loadView builds the view
 * from the installed photo album's pictures, and the view's two callbacks lead to cancel and
 * picked. picked reads the file and, when editing is allowed, crops it before handing the bytes to
 * pick.
 */
#include "platform/media/ImagePickerController.h"

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/media/ImagePickerView.h"
#include "platform/media/Services.h"
#include "platform/media/SquareCrop.h"

namespace media {

void ImagePickerController::pick(PickedMedia media) {
    // Clears any edited image given directly by a test when editing is off.
    if (!allowsEditing_) media.editedImagePng.reset();
    // The delegate usually dismisses the picker, which may drop the last reference to it.
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) {
        delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, media);
    }
}

void ImagePickerController::cancel() {
    // Held for the same reason as in pick: the delegate may dismiss the picker.
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
}

void ImagePickerController::loadView() {
    // The callbacks hold only a weak link, so the view they live in does not keep the controller
    // alive. shared_from_this yields the base type, hence the cast.
    const std::weak_ptr<ImagePickerController> weakSelf =
        std::static_pointer_cast<ImagePickerController>(shared_from_this());
    // The album's picture list is read once, when the view is built.
    setView(std::make_shared<ImagePickerView>(
        Services::current().photoAlbum->pictures(), allowsEditing_,
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->cancel();
        },
        [weakSelf](const std::filesystem::path& picture, const ui::Rect& square) {
            if (auto self = weakSelf.lock()) self->picked(picture, square);
        }));
}

void ImagePickerController::picked(const std::filesystem::path& picture, const ui::Rect& square) {
    auto original = ns::File::read(picture);
    auto edited = allowsEditing_ ? SquareCrop::png(picture, square) : std::nullopt;
    // If the file cannot be read, or editing is on and the crop fails, only a log line results:
    // the delegate hears nothing and the picker stays open.
    if (!original || (allowsEditing_ && !edited)) {
        ns::log("media: the picked picture cannot be read");
        return;
    }
    pick({std::move(original), std::move(edited)});
}

}  // namespace media
