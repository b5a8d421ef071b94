/*
 * Each save gets an increasing id, and its completion waits in pending_ under that id until one
 * report arrives. A refusal and a backend report both go through complete, which calls the
 * completion later on the main run loop.
 */
#include "platform/media/PhotoAlbum.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"

namespace media {

void PhotoAlbum::saveImage(std::string pngBytes, Completion completion) {
    const RequestId id = nextId_++;
    // The completion is registered before the PNG check so that a refusal takes the same deferred
    // path as a backend report.
    pending_.emplace(id, std::move(completion));
    if (!ui::Image::looksLikePng(pngBytes)) {
        ns::log("media: refused to save an image that is not a PNG");
        complete(id, PhotoAlbumError{"无法保存图片", "图片数据无效。"});
        return;
    }
    write(id, std::move(pngBytes));
}

void PhotoAlbum::didFinishSaving(RequestId id, std::optional<PhotoAlbumError> error) {
    complete(id, std::move(error));
}

void PhotoAlbum::complete(RequestId id, std::optional<PhotoAlbumError> error) {
    // The weak pointer drops the task if the album is gone. An unknown or already completed id
    // finds nothing, so each completion runs at most once.
    ns::RunLoop::main().dispatchAsync(weak_from_this(), [this, id, error = std::move(error)] {
        auto found = pending_.find(id);
        if (found == pending_.end()) return;
        auto completion = std::move(found->second);
        pending_.erase(found);
        if (completion) completion(error);
    });
}

}  // namespace media
