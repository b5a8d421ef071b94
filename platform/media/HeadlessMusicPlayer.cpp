/*
 * Starting only counts the request and always succeeds; nothing plays.
 */
#include "platform/media/HeadlessMusicPlayer.h"

namespace media {

bool HeadlessMusicPlayer::startPlayback() {
    ++timesStarted_;
    return true;
}

}  // namespace media
