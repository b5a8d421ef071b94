#pragma once

#include <filesystem>

namespace media {

// Music from one file, played by a backend. Main thread only. The shared rules
// (volume range, play and stop as no-ops when already in that state) live here; a backend
// supplies the three hooks and stops its playback in its own destructor, so dropping a player
// silences it.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // How often the music repeats after the first time: 0 plays it once, any negative value
    // repeats it until stopped. Read by the backend each time the music reaches its end.
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int loops) { numberOfLoops_ = loops; }

    // 0 silent to 1 full; values outside are clamped, a value that is not a number is ignored.
    float volume() const { return volume_; }
    void setVolume(float volume);

    // Starts the music, or resumes it after stop. False when the backend cannot play it.
    bool play();
    void stop();
    bool isPlaying() const { return playing_; }

protected:
    explicit MusicPlayer(std::filesystem::path path) : path_(std::move(path)) {}

    virtual bool startPlayback() = 0;
    virtual void stopPlayback() = 0;
    virtual void volumeChanged() = 0;

    // The backend's report that the music has played its last loop.
    void didFinishPlaying() { playing_ = false; }

private:
    std::filesystem::path path_;
    int numberOfLoops_ = 0;
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace media
