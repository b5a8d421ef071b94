#pragma once

#include <filesystem>

#include "platform/media/PhotoAlbum.h"

namespace desktop {

// The photo album as a private folder (Pictures/ under the application's home): each image
// becomes the next free "IMG_0001.png", "IMG_0002.png", ..., written whole or not at all.
class FolderPhotoAlbum : public media::PhotoAlbum {
public:
    explicit FolderPhotoAlbum(std::filesystem::path folder) : folder_(std::move(folder)) {}

protected:
    void write(RequestId id, std::string pngBytes) override;

private:
    std::filesystem::path nextFreeFile() const;

    std::filesystem::path folder_;
};

}  // namespace desktop
