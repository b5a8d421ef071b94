/*
 * Writes wait in a queue in the order they were requested. finishNext and failNext complete the
 * oldest one, keeping its bytes only on success, and do nothing when none is waiting.
 */
#include "platform/media/HeadlessPhotoAlbum.h"

namespace media {

void HeadlessPhotoAlbum::finishNext() {
    if (pending_.empty()) return;
    auto next = std::move(pending_.front());
    pending_.pop_front();
    saved_.push_back(std::move(next.pngBytes));
    // The success report is made after the bytes are stored, so a listener already sees them in
    // savedImages.
    didFinishSaving(next.id, std::nullopt);
}

void HeadlessPhotoAlbum::failNext(PhotoAlbumError error) {
    if (pending_.empty()) return;
    const RequestId id = pending_.front().id;
    pending_.pop_front();
    didFinishSaving(id, std::move(error));
}

void HeadlessPhotoAlbum::write(RequestId id, std::string pngBytes) {
    pending_.push_back({id, std::move(pngBytes)});
}

}  // namespace media
