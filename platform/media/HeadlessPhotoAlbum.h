#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/media/PhotoAlbum.h"

namespace media {

// A photo album that holds its saves until a test completes them, oldest first.
class HeadlessPhotoAlbum : public PhotoAlbum {
public:
    std::size_t pendingCount() const { return pending_.size(); }

    // Keeps the oldest pending image in the album and reports success.
    void finishNext();
    // Drops the oldest pending image and reports the error.
    void failNext(PhotoAlbumError error);

    const std::vector<std::string>& savedImages() const { return saved_; }
    // Its images live in memory only, so the picker offers none.
    std::vector<std::filesystem::path> pictures() const override { return {}; }

protected:
    void write(RequestId id, std::string pngBytes) override;

private:
    struct Write {
        RequestId id;
        std::string pngBytes;
    };

    std::deque<Write> pending_;
    std::vector<std::string> saved_;
};

}  // namespace media
