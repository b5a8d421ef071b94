/*
 * Keeps the photo album as PNG files in one folder. pictures() lists them newest first, and
 * write() saves new bytes under the first free IMG_ number and reports the outcome through
 * didFinishSaving.
 */
#include "platform/desktop/FolderPhotoAlbum.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>

#include "platform/desktop/PngBytes.h"
#include "platform/foundation/Sandbox.h"

namespace desktop {

std::filesystem::path FolderPhotoAlbum::desktopFolder() {
    const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    // A pictures folder set to the home folder itself means the desktop has none.
    if (pictures && std::filesystem::path(pictures) != std::filesystem::path(g_get_home_dir())) return pictures;
    return ns::Sandbox::shared().home() / "Pictures";
}

std::vector<std::filesystem::path> FolderPhotoAlbum::pictures() const {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code error;
    // A folder that cannot be read gives an empty list, not an error.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const auto& path = entry.path();
        if (entry.is_regular_file(error) && path.extension() == ".png") {
            found.emplace_back(entry.last_write_time(error), path);
        }
    }
    // Descending by write time; files with equal times fall back to descending path order.
    std::ranges::sort(found, std::greater<>());
    std::vector<std::filesystem::path> pictures;
    for (auto& [time, path] : found) pictures.push_back(std::move(path));
    return pictures;
}

void FolderPhotoAlbum::write(RequestId id, std::string pngBytes) {
    // The folder is created on every write, so saving still works after it was removed.
    ns::Sandbox::createPrivateFolder(folder_);
    const auto file = nextFreeFile();
    // Having no free name, with all 9999 taken, or a failed write reports the same error.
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
        // The number is padded to four digits, so 7 becomes IMG_0007.png.
        std::snprintf(name, sizeof name, "IMG_%04d.png", number);
        std::error_code error;
        // A name whose existence check fails is skipped instead of being written over.
        if (!std::filesystem::exists(folder_ / name, error) && !error) return folder_ / name;
    }
    return {};
}

}  // namespace desktop
