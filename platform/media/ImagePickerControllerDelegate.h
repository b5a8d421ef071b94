#pragma once

#include <optional>
#include <string>

namespace media {

class ImagePickerController;

// What the player picked from the library: the image as it is and, when the picker allows
// editing, the part the player cropped. PNG bytes.
struct PickedMedia {
    std::optional<std::string> originalImagePng;
    std::optional<std::string> editedImagePng;
};

// Told what the player did in an image picker; both optional. The picker does not go away by
// itself: whoever showed it dismisses it.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                                    const PickedMedia&) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController&) {}
};

}  // namespace media
