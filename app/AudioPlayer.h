#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/MusicPlayer.h"
#include "platform/media/SystemSounds.h"

// The game's music and sound effects, asked for by the page's "AudioPalyer" command: one music
// player, two effect slots ("startSound.mp3", "beginEndSound.mp3") and the two stored switches
// of "soundSetting" in the user defaults, back sound and match sound. Sound files come only
// from the bundle folder "www-old/Flex/Images/". Main thread only.
class AudioPlayer {
public:
    // Reads the stored switches, or stores both on when there are none.
    AudioPlayer();

    // The command's path components: 0 the root "/", 1 the sub-command, then its arguments.
    // A failure (a missing argument, a file not in the bundle) ends the command and is logged
    // as "exception:..."; what was done before it stays done. An unknown sub-command is logged
    // by its name alone.
    void dealWithCommand(const std::vector<std::string>& command);

    // Plays the file with this many repeats (-1 endless) at this volume, unless that file is
    // already the music; a file that cannot be read leaves no music.
    void createAudioPlayerWithAudioPath(const std::filesystem::path& path, int loopTimes,
                                        float volume);
    // Disposes the effects of both slots.
    void clearSystemSound();
    // The switch of the kind ("backSound"; anything else is match sound): value 2 asks it,
    // 1 turns it off and stops the music, 0 turns it on and starts the kind's music.
    bool soundSettingKind(const std::string& kind, int value);

    const std::shared_ptr<media::MusicPlayer>& audioPlayer() const { return audioPlayer_; }
    media::SoundId startSoundID() const { return startSoundID_; }
    media::SoundId beginEndSoundID() const { return beginEndSoundID_; }

private:
    using Failure = std::optional<std::string>;

    Failure createAudioPlayer(const std::vector<std::string>& command);
    Failure playSystem(const std::vector<std::string>& command);
    Failure changeSoundStatus(const std::vector<std::string>& command);
    Failure playSystemSoundWithName(const std::string& name, const std::string& elseInfo);
    Failure startMusic(const std::string& fileName);
    void stopMusic();

    std::shared_ptr<media::MusicPlayer> audioPlayer_;
    bool backSoundIsON_ = true;
    bool matchSounIsON_ = true;
    float backVolume_ = 0.5f;
    media::SoundId startSoundID_ = 0;
    media::SoundId beginEndSoundID_ = 0;
};
