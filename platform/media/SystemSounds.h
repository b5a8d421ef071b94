#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace media {

using SoundId = std::uint32_t;

// Short sound effects, each known by an id. Main thread only; lives in a std::shared_ptr so that
// completions queued on the run loop can tell whether it still exists. A backend supplies the
// three hooks and reports the end of each playing with didFinishPlaying.
class SystemSounds : public std::enable_shared_from_this<SystemSounds> {
public:
    using Completion = std::function<void(SoundId)>;

    virtual ~SystemSounds() = default;

    // A new sound for the file, or nothing when the file cannot be read or the backend refuses
    // it (logged). Ids start at 1 and are never reused within the process.
    std::optional<SoundId> create(const std::filesystem::path& file);

    // The call made each time the sound has finished playing, always later on the main run
    // loop, never from inside play. Replaces an earlier one.
    void setCompletion(SoundId id, Completion completion);

    // Plays the sound once from its start. An unknown id is logged and ignored.
    void play(SoundId id);

    // Silences the sound and forgets it and its completion; a completion already queued for it
    // does not run. An unknown id (0, or one already disposed) is ignored.
    void dispose(SoundId id);

    bool contains(SoundId id) const { return completions_.contains(id); }

protected:
    virtual bool load(SoundId id, const std::filesystem::path& file) = 0;
    virtual void start(SoundId id) = 0;
    virtual void unload(SoundId id) = 0;

    // The backend's report that the sound has played to its end.
    void didFinishPlaying(SoundId id);

private:
    std::map<SoundId, Completion> completions_;
    SoundId nextId_ = 1;
};

}  // namespace media
