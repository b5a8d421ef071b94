/*
 * Puts a readability check in front of the backend's makePlayer, so backends only get regular
 * files that can be opened, and each kind of failure is logged with the path.
 */
#include "platform/media/MusicPlayerFactory.h"

#include "platform/foundation/Log.h"
#include "platform/media/ReadableFile.h"

namespace media {

std::shared_ptr<MusicPlayer> MusicPlayerFactory::playerForFile(const std::filesystem::path& file) {
    if (!isReadableFile(file)) {
        ns::log("media: cannot read music file " + file.string());
        return nullptr;
    }
    auto player = makePlayer(file);
    if (!player) ns::log("media: cannot play music file " + file.string());
    return player;
}

}  // namespace media
