/*
 * Plays each sound as a timer on the main run loop: a sound counts as playing while its timer is
 * scheduled, and when the timer fires the sound reports that it finished. Each request is logged
 * as a text line in the order it came.
 */
#include "platform/media/HeadlessSystemSounds.h"

namespace media {

void HeadlessSystemSounds::finish(SoundId id) {
    auto found = sounds_.find(id);
    // An unknown id, or a sound whose timer is not scheduled, is ignored, so no sound finishes
    // twice.
    if (found == sounds_.end() || !found->second.playing->isScheduled()) return;
    // The timer is cancelled first so the scheduled finish cannot also fire.
    found->second.playing->cancel();
    didFinishPlaying(id);
}

bool HeadlessSystemSounds::isPlaying(SoundId id) const {
    auto found = sounds_.find(id);
    return found != sounds_.end() && found->second.playing->isScheduled();
}

bool HeadlessSystemSounds::load(SoundId id, const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    // emplace leaves an existing entry untouched, so loading an id that is already loaded keeps
    // the earlier sound, though "create" is still logged.
    sounds_.emplace(id, Sound{fileName, std::make_unique<ns::ScopedTimer>(ns::RunLoop::main())});
    requests_.push_back("create " + std::to_string(id) + " " + fileName);
    return true;
}

void HeadlessSystemSounds::start(SoundId id) {
    requests_.push_back("play " + std::to_string(id));
    // at() requires that the id was loaded.
    auto& sound = sounds_.at(id);
    auto duration = durations_.find(sound.fileName);
    // Playing again restarts the sound, so it finishes once, a full duration from now.
    sound.playing->schedule(duration == durations_.end() ? 1.0 : duration->second,
                            [this, id] { didFinishPlaying(id); });
}

void HeadlessSystemSounds::unload(SoundId id) {
    requests_.push_back("dispose " + std::to_string(id));
    // Erasing the entry drops the sound's timer with it.
    sounds_.erase(id);
}

}  // namespace media
