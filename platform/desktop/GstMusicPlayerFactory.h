#pragma once

#include "platform/media/MusicPlayerFactory.h"

namespace desktop {

// Makes music players that play through GStreamer.
class GstMusicPlayerFactory : public media::MusicPlayerFactory {
protected:
    std::shared_ptr<media::MusicPlayer> makePlayer(const std::filesystem::path& file) override;
};

}  // namespace desktop
