/*
 * Turns the page's audio sub-commands into calls on one music player and two one-shot effect
 * slots. It keeps the back and match sound switches both in members and in a dictionary stored
 * under "soundSetting". dealWithCommand looks the sub-command up in a fixed table, and each
 * handler returns an optional failure text, which is logged. soundSettingKind rewrites the stored
 * dictionary and starts or stops music as it does. Music and effects come only from the bundle's
 * sound folder, and names sent by the page are checked before any path is built.
 */
#include "app/AudioPlayer.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringValue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/media/Services.h"

namespace {

constexpr const char* kSettingsKey = "soundSetting";
constexpr const char* kBackSound = "backSound";
constexpr const char* kMatchSound = "matchSound";
constexpr const char* kSoundFolder = "www-old/Flex/Images/";
// This log text is written out as it stands when the stored dictionary is missing.
constexpr const char* kMissingSettings = "unfined [defaults dictionaryForKey:@\"soundSetting\"]";

// These are the value codes that soundSettingKind accepts; turning on is 0, not 1.
enum SettingValue { kTurnOn = 0, kTurnOff = 1, kQuery = 2 };

void storeBothOn() {
    // Both switches on, which matches the members' initial values.
    ns::UserDefaults::standard().setObject({{kBackSound, true}, {kMatchSound, true}}, kSettingsKey);
}

// An index past the end gives nullopt instead of reading outside the vector.
std::optional<std::string> argument(const std::vector<std::string>& command, std::size_t index) {
    if (index >= command.size()) return std::nullopt;
    return command[index];
}

std::string missingArgument(const std::vector<std::string>& command, std::size_t index) {
    // command[1] always exists here because dealWithCommand rejects fewer than two components; for
    // example, this gives "argument 3 of createAudioPlayer is missing".
    return "argument " + std::to_string(index) + " of " + command[1] + " is missing";
}

// Only plain names of files inside the sound folder.
bool isPlainFileName(const std::string& name) {
    // Any "/" or any "..", even inside a name such as "a..b.mp3", is refused.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

AudioPlayer::AudioPlayer() {
    auto settings = ns::UserDefaults::standard().dictionaryForKey(kSettingsKey);
    // With nothing stored, the members keep their true defaults and a fresh all-on dictionary is
    // written.
    if (!settings) {
        storeBothOn();
        return;
    }
    backSoundIsON_ = ns::Value::boolValue(ns::Value::member(*settings, kBackSound));
    matchSounIsON_ = ns::Value::boolValue(ns::Value::member(*settings, kMatchSound));
}

void AudioPlayer::dealWithCommand(const std::vector<std::string>& command) {
    // Needs at least the root and the sub-command; a shorter command is dropped without a log.
    if (command.size() < 2) return;
    using Handler = Failure (*)(AudioPlayer&, const std::vector<std::string>&);
    // Captureless lambdas convert to plain function pointers, which lets the table be constexpr.
    static constexpr std::pair<std::string_view, Handler> kSubCommands[] = {
        {"createAudioPlayer",
         [](AudioPlayer& self, const auto& c) { return self.createAudioPlayer(c); }},
        {"stopPlayAudio",
         [](AudioPlayer& self, const auto&) {
             // Effects are cleared first, then the music is stopped and released.
             self.clearSystemSound();
             self.stopMusic();
             return Failure();
         }},
        {"playSystem", [](AudioPlayer& self, const auto& c) { return self.playSystem(c); }},
        {"clearSystemSound",
         [](AudioPlayer& self, const auto&) {
             self.clearSystemSound();
             return Failure();
         }},
        {"changeSoundStatus",
         [](AudioPlayer& self, const auto& c) { return self.changeSoundStatus(c); }},
    };
    const std::string& subCommand = command[1];
    // Linear search through the table: the first matching name runs and the method returns,
    // logging the name first.
    for (const auto& [name, handler] : kSubCommands) {
        if (subCommand != name) continue;
        ns::log(subCommand);
        // An engaged Failure means the handler failed; its text is logged with an "exception:"
        // prefix.
        if (auto failure = handler(*this, command)) ns::log("exception:" + *failure);
        return;
    }
    ns::log("sound: unknown sub-command " + subCommand);
}

AudioPlayer::Failure AudioPlayer::createAudioPlayer(const std::vector<std::string>& command) {
    // Effects are cleared before the argument checks, so even a failed command silences them.
    clearSystemSound();
    const auto name = argument(command, 2);
    const auto loops = argument(command, 3);
    const auto volume = argument(command, 4);
    // The checks run in order, so only the first missing argument is reported.
    if (!name) return missingArgument(command, 2);
    if (!loops) return missingArgument(command, 3);
    if (!volume) return missingArgument(command, 4);
    const int loopTimes = ns::StringValue::intValue(*loops);
    const float level = ns::StringValue::floatValue(*volume);
    char line[64];
    // The 64-byte buffer truncates long output; for example, loops "2" and volume "0.5" append
    // "'2'0.500000" to the name in the log.
    std::snprintf(line, sizeof line, "'%i'%f", loopTimes, static_cast<double>(level));
    ns::log(*name + line);
    // The name is logged before it is checked, so refused names still appear in the log.
    if (!isPlainFileName(*name)) return "refused the sound file name " + *name;
    const auto path = ns::Bundle::main().pathForResource(kSoundFolder + *name);
    if (path.empty()) return "the sound file " + *name + " is not in the bundle";
    // If this file is already playing, only the stored volume changes.
    createAudioPlayerWithAudioPath(path, loopTimes, level);
    return std::nullopt;
}

AudioPlayer::Failure AudioPlayer::playSystem(const std::vector<std::string>& command) {
    // With match sound off, the command succeeds without checking its arguments.
    if (!matchSounIsON_) return std::nullopt;
    // The loop flag (argument 2) changes nothing: every effect plays once.
    if (!argument(command, 2)) return missingArgument(command, 2);
    const auto elseInfo = argument(command, 3);
    if (!elseInfo) return missingArgument(command, 3);
    // The last component is taken as the sound name and argument 3 as the extra info.
    return playSystemSoundWithName(command.back(), *elseInfo);
}

AudioPlayer::Failure AudioPlayer::changeSoundStatus(const std::vector<std::string>& command) {
    const auto kind = argument(command, 2);
    if (!kind) return missingArgument(command, 2);
    ns::log(*kind);
    // Any kind other than "backSound" toggles match sound.
    if (*kind == kBackSound) {
        backSoundIsON_ = !backSoundIsON_;
        // Turning back sound on starts "slow1.mp3"; turning it off stops whatever music plays.
        soundSettingKind(kBackSound, backSoundIsON_ ? kTurnOn : kTurnOff);
        return std::nullopt;
    }
    matchSounIsON_ = !matchSounIsON_;
    // Turning match sound off also clears both effects, and soundSettingKind then stops the music
    // as well.
    if (!matchSounIsON_) clearSystemSound();
    soundSettingKind(kMatchSound, matchSounIsON_ ? kTurnOn : kTurnOff);
    return std::nullopt;
}

void AudioPlayer::createAudioPlayerWithAudioPath(const std::filesystem::path& path, int loopTimes,
                                                 float volume) {
    // backVolume_ is updated even when the early return below keeps the current player at its old
    // volume.
    backVolume_ = volume;
    // The same path keeps the current player running rather than restarting it.
    if (audioPlayer_ && audioPlayer_->path() == path) return;
    // The previous player is replaced without calling stop on it.
    audioPlayer_ = media::Services::current().musicPlayers->playerForFile(path);
    // A file the service cannot open leaves audioPlayer_ null, so there is no music.
    if (!audioPlayer_) return;
    audioPlayer_->setNumberOfLoops(loopTimes);
    audioPlayer_->setVolume(backVolume_);
    audioPlayer_->play();
    ns::log("play");
}

AudioPlayer::Failure AudioPlayer::playSystemSoundWithName(const std::string& name,
                                                         const std::string& elseInfo) {
    ns::log(name);
    // Only these two names have a slot; any other name is logged as "unfined" and reported as
    // success.
    media::SoundId* slot = name == "startSound.mp3"       ? &startSoundID_
                           : name == "beginEndSound.mp3" ? &beginEndSoundID_
                                                          : nullptr;
    if (!slot) {
        ns::log("unfined");
        return std::nullopt;
    }
    const auto sounds = media::Services::current().systemSounds;
    // "stop" disposes the slot's current effect and plays nothing.
    if (elseInfo == "stop") {
        sounds->dispose(*slot);
        return std::nullopt;
    }
    const auto path = ns::Bundle::main().pathForResource(kSoundFolder + name);
    if (path.empty()) return "the sound file " + name + " is not in the bundle";
    // create returns no id for a file that cannot be played, and the slot then keeps its old id.
    const auto id = sounds->create(path);
    if (!id) return "the sound file " + name + " cannot be played";
    *slot = *id;
    // Each effect is forgotten once it has played.
    sounds->setCompletion(*id, [weakSounds = std::weak_ptr<media::SystemSounds>(sounds)](
                                   media::SoundId played) {
        // The completion holds the service weakly, so a pending effect does not keep it alive; the
        // slot keeps the disposed id.
        if (auto owner = weakSounds.lock()) owner->dispose(played);
    });
    // Play starts only after the completion is set, so even a very short effect is disposed.
    sounds->play(*id);
    return std::nullopt;
}

void AudioPlayer::clearSystemSound() {
    const auto sounds = media::Services::current().systemSounds;
    // The ids are disposed as they stand, including 0 when a slot was never filled; the slots are
    // not reset.
    sounds->dispose(beginEndSoundID_);
    sounds->dispose(startSoundID_);
    ns::log("clearSystemSound");
}

bool AudioPlayer::soundSettingKind(const std::string& kind, int value) {
    auto& defaults = ns::UserDefaults::standard();
    auto settings = defaults.dictionaryForKey(kSettingsKey);
    // With no stored dictionary, the request is dropped: both switches are stored on, the members
    // are left as they are, and the result is false.
    if (!settings) {
        storeBothOn();
        ns::log(kMissingSettings);
        return false;
    }
    switch (value) {
        case kQuery:
            // Asking about a key that is not stored gives false.
            if (!settings->contains(kind)) {
                ns::log("unfined object for key " + kind);
                return false;
            }
            return ns::Value::boolValue((*settings)[kind]);
        case kTurnOff:
            (*settings)[kind] = false;
            defaults.setObject(*settings, kSettingsKey);
            // Turning any kind off stops the music, match sound included.
            stopMusic();
            return true;
        case kTurnOn:
            (*settings)[kind] = true;
            defaults.setObject(*settings, kSettingsKey);
            // Any kind other than "backSound" starts "mainSound.mp3"; a failure is only logged,
            // and the result stays true.
            if (auto failure = startMusic(kind == kBackSound ? "slow1.mp3" : "mainSound.mp3")) {
                ns::log("exception:" + *failure);
            }
            return true;
        // Any value other than 0, 1 or 2 writes nothing and gives false.
        default:
            ns::log(kMissingSettings);
            return false;
    }
}

AudioPlayer::Failure AudioPlayer::startMusic(const std::string& fileName) {
    const auto path = ns::Bundle::main().pathForResource(kSoundFolder + fileName);
    if (path.empty()) return "the sound file " + fileName + " is not in the bundle";
    // -1 loops without end, at a fixed volume of 0.3.
    createAudioPlayerWithAudioPath(path, -1, 0.3f);
    return std::nullopt;
}

void AudioPlayer::stopMusic() {
    // Resetting means the next request creates a new player, even for the same file.
    if (audioPlayer_) audioPlayer_->stop();
    audioPlayer_.reset();
}
