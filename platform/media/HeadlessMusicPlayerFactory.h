#pragma once

#include <memory>
#include <vector>

#include "platform/media/HeadlessMusicPlayer.h"
#include "platform/media/MusicPlayerFactory.h"

namespace media {

// Makes headless music players and keeps a weak link to each, so a test can look at the
// players an owner made and see whether it has dropped them.
class HeadlessMusicPlayerFactory : public MusicPlayerFactory {
public:
    const std::vector<std::weak_ptr<HeadlessMusicPlayer>>& players() const { return players_; }
    std::shared_ptr<HeadlessMusicPlayer> lastPlayer() const;

protected:
    std::shared_ptr<MusicPlayer> makePlayer(const std::filesystem::path& file) override;

private:
    std::vector<std::weak_ptr<HeadlessMusicPlayer>> players_;
};

}  // namespace media
