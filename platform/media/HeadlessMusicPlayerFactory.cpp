#include "platform/media/HeadlessMusicPlayerFactory.h"

namespace media {

// Nothing when no player was made, or when the latest player has been released by everyone holding
// it.
std::shared_ptr<HeadlessMusicPlayer> HeadlessMusicPlayerFactory::lastPlayer() const {
    return players_.empty() ? nullptr : players_.back().lock();
}

std::shared_ptr<MusicPlayer> HeadlessMusicPlayerFactory::makePlayer(const std::filesystem::path& file) {
    auto player = std::make_shared<HeadlessMusicPlayer>(file);
    // Only a weak link is kept, so the factory never keeps a player alive.
    players_.push_back(player);
    return player;
}

}  // namespace media
