#include "platform/desktop/FolderPhotoAlbum.h"

#include <cstdio>

#include "platform/desktop/PngBytes.h"
#include "platform/foundation/Sandbox.h"

namespace desktop {

void FolderPhotoAlbum::write(RequestId id, std::string pngBytes) {
    ns::Sandbox::createPrivateFolder(folder_);
    const auto file = nextFreeFile();
    if (file.empty() || !PngBytes::writeFile(file, pngBytes)) {
        didFinishSaving(id, media::PhotoAlbumError{"无法保存图片", "写入相册失败。"});
        return;
    }
    didFinishSaving(id, std::nullopt);
}

std::filesystem::path FolderPhotoAlbum::nextFreeFile() const {
    constexpr int kLargestNumber = 9999;
    for (int number = 1; number <= kLargestNumber; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "IMG_%04d.png", number);
        std::error_code error;
        if (!std::filesystem::exists(folder_ / name, error) && !error) return folder_ / name;
    }
    return {};
}

}  // namespace desktop
