/*
 * Leaves player creation to GstMusicPlayer::make, so a file that cannot be decoded gives a null
 * player.
 */
#include "platform/desktop/GstMusicPlayerFactory.h"

#include "platform/desktop/GstMusicPlayer.h"

namespace desktop {

std::shared_ptr<media::MusicPlayer> GstMusicPlayerFactory::makePlayer(const std::filesystem::path& file) {
    return GstMusicPlayer::make(file);
}

}  // namespace desktop
