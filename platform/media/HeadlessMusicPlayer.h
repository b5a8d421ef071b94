#pragma once

#include "platform/media/MusicPlayer.h"

namespace media {

// A music player that plays nothing and counts what it was asked; for tests.
class HeadlessMusicPlayer : public MusicPlayer {
public:
    explicit HeadlessMusicPlayer(std::filesystem::path path) : MusicPlayer(std::move(path)) {}

    int timesStarted() const { return timesStarted_; }

    // Ends the music as though its last loop had played.
    void finish() { didFinishPlaying(); }

protected:
    bool startPlayback() override;
    void stopPlayback() override {}
    void volumeChanged() override {}

private:
    int timesStarted_ = 0;
};

}  // namespace media
