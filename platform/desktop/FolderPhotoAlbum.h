#pragma once

#include <filesystem>

#include "platform/media/PhotoAlbum.h"

namespace desktop {

// The photo album as a folder: each image becomes the next free "IMG_0001.png",
// "IMG_0002.png", ..., written whole or not at all; every PNG file in it is one of its pictures.
class FolderPhotoAlbum : public media::PhotoAlbum {
public:
    explicit FolderPhotoAlbum(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The desktop's pictures folder (XDG_PICTURES_DIR), or Pictures/ in the application's home
    // where the desktop names none.
    static std::filesystem::path desktopFolder();

    const std::filesystem::path& folder() const { return folder_; }
    std::vector<std::filesystem::path> pictures() const override;

protected:
    void write(RequestId id, std::string pngBytes) override;

private:
    std::filesystem::path nextFreeFile() const;

    std::filesystem::path folder_;
};

}  // namespace desktop
