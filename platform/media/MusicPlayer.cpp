/*
 * Volume and playing state are kept here, and a backend hook is called only when the state really
 * changes.
 */
#include "platform/media/MusicPlayer.h"

#include <algorithm>
#include <cmath>

namespace media {

void MusicPlayer::setVolume(float volume) {
    // NaN passes through std::clamp unchanged and compares unequal to everything, so it is dropped
    // before it can reach the backend.
    if (std::isnan(volume)) return;
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == volume_) return;
    volume_ = clamped;
    volumeChanged();
}

bool MusicPlayer::play() {
    if (playing_) return true;
    // A failed start leaves playing_ false, so a later play asks the backend again.
    playing_ = startPlayback();
    return playing_;
}

void MusicPlayer::stop() {
    if (!playing_) return;
    stopPlayback();
    playing_ = false;
}

}  // namespace media
