#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/media/SystemSounds.h"

namespace media {

// Sound effects that make no sound: each playing lasts a set time on the main run loop's clock
// (1 second unless set for the file name), then finishes. Every request is written down as a
// line ("create 1 startSound.mp3", "play 1", "dispose 1") for tests to compare.
class HeadlessSystemSounds : public SystemSounds {
public:
    void setDuration(const std::string& fileName, double seconds) { durations_[fileName] = seconds; }

    // Finishes a playing sound now instead of when its time is up.
    void finish(SoundId id);

    bool isPlaying(SoundId id) const;
    const std::vector<std::string>& requests() const { return requests_; }

protected:
    bool load(SoundId id, const std::filesystem::path& file) override;
    void start(SoundId id) override;
    void unload(SoundId id) override;

private:
    struct Sound {
        std::string fileName;
        std::unique_ptr<ns::ScopedTimer> playing;
    };

    std::map<SoundId, Sound> sounds_;
    std::map<std::string, double> durations_;
    std::vector<std::string> requests_;
};

}  // namespace media
