/*
 * completions_ is the registry of live sound ids. A successful create adds an id with no
 * completion, dispose removes it, and play and finish reports check it first. Finish reports reach
 * the completion only later on the main run loop.
 */
#include "platform/media/SystemSounds.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/ReadableFile.h"

namespace media {

std::optional<SoundId> SystemSounds::create(const std::filesystem::path& file) {
    if (!isReadableFile(file)) {
        ns::log("media: cannot read sound file " + file.string());
        return std::nullopt;
    }
    // The id is used up even when load refuses the file, so ids are never handed out twice.
    const SoundId id = nextId_++;
    if (!load(id, file)) {
        ns::log("media: cannot play sound file " + file.string());
        return std::nullopt;
    }
    // Registered only after a successful load, so a refused id stays unknown to play and dispose.
    completions_.emplace(id, nullptr);
    return id;
}

void SystemSounds::setCompletion(SoundId id, Completion completion) {
    if (auto found = completions_.find(id); found != completions_.end()) {
        found->second = std::move(completion);
    }
}

void SystemSounds::play(SoundId id) {
    if (!contains(id)) {
        ns::log("media: no sound " + std::to_string(id) + " to play");
        return;
    }
    start(id);
}

void SystemSounds::dispose(SoundId id) {
    // erase returns 0 for an unknown or already disposed id; unload is then skipped, so the
    // backend unloads each sound once.
    if (completions_.erase(id) == 0) return;
    unload(id);
}

void SystemSounds::didFinishPlaying(SoundId id) {
    ns::RunLoop::main().dispatchAsync(weak_from_this(), [this, id] {
        auto found = completions_.find(id);
        // Looked up when the task runs, not when the report came, so a dispose in between drops
        // the call.
        if (found == completions_.end() || !found->second) return;
        // A copy, since the completion may dispose the sound it reports.
        auto completion = found->second;
        completion(id);
    });
}

}  // namespace media
