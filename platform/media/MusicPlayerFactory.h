#pragma once

#include <filesystem>
#include <memory>

#include "platform/media/MusicPlayer.h"

namespace media {

// Makes music players of one backend. Main thread only.
class MusicPlayerFactory {
public:
    virtual ~MusicPlayerFactory() = default;

    // A player for the file, or nothing when the file cannot be read (missing, a folder, no
    // permission) or the backend refuses it. The refusal is logged.
    std::shared_ptr<MusicPlayer> playerForFile(const std::filesystem::path& file);

protected:
    virtual std::shared_ptr<MusicPlayer> makePlayer(const std::filesystem::path& file) = 0;
};

}  // namespace media
