/*
 * Drives AudioPlayer through the sub-commands a page sends and checks what results: the music file
 * left playing, the ordered requests the effects backend recorded, the "soundSetting" value in
 * user defaults, and the log. Each SoundCommands row first seeds the stored switches, then builds
 * a service and runs its commands in turn; the word "wait" instead advances the fake player one
 * second and lets the main run loop run once. Every command text is prefixed with the command URL
 * head and parsed by PageCommand before its components reach dealWithCommand. Separate tests cover
 * asking again for the music already playing, and direct soundSettingKind calls.
 */
#include "app/AudioPlayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/PageCommand.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/ShellTest.h"

namespace {

using nlohmann::json;
using Requests = std::vector<std::string>;

// Switch dictionaries as stored under "soundSetting"; rows that store nothing expect kBothOn there
// afterwards.
const json kBothOn = {{"backSound", true}, {"matchSound", true}};
const json kBackOff = {{"backSound", false}, {"matchSound", true}};
const json kMatchOff = {{"backSound", true}, {"matchSound", false}};

constexpr const char* kWait = "wait";  // a second passes and the main queue runs

struct SoundCase {
    const char* name;
    std::optional<json> stored;  // "soundSetting" when the service starts; none: absent
    std::vector<std::string> commands;  // each after "dizuvodova://AudioPalyer/"
    std::optional<std::string> music;   // the file playing at the end
    Requests effects;                   // what the effects backend was asked, in order
    // The "soundSetting" value expected once every command has run.
    json storedAfter;
    // Text the captured log must contain; null skips the check.
    const char* logged = nullptr;
};

class SoundCommands : public ShellTest, public ::testing::WithParamInterface<SoundCase> {
protected:
    // A text that does not parse fails the test, but ASSERT inside a void helper only returns from
    // the helper, so the caller's loop still runs the remaining commands.
    void run(AudioPlayer& service, const std::string& text) {
        if (text == kWait) {
            // Advancing the fake clock lets a started effect finish, and runOnce(0) then runs
            // whatever that queued on the main queue; the EffectIsForgottenOnceItHasPlayed row
            // expects the effect's dispose after this step.
            player.advance(1);
            ns::RunLoop::main().runOnce(0);
            return;
        }
        const auto command = PageCommand::parse("dizuvodova://AudioPalyer/" + text);
        ASSERT_TRUE(command) << text;
        service.dealWithCommand(command->components());
    }

    // players() holds weak references, so a player that is gone counts as stopped; only players
    // still alive and playing are counted.
    int playingPlayers() const {
        int playing = 0;
        for (const auto& made : music->players()) {
            if (auto alive = made.lock(); alive && alive->isPlaying()) ++playing;
        }
        return playing;
    }
};

TEST_P(SoundCommands, PlayWhatTheSwitchesAllowAndStoreTheSwitches) {
    const auto& row = GetParam();
    auto& defaults = ns::UserDefaults::standard();
    // Seeded before the service is built, so the service starts from these switches.
    if (row.stored) defaults.setObject(*row.stored, "soundSetting");
    // Capture begins before the service exists, so messages written while it starts also count.
    ns::LogCapture log;
    AudioPlayer service;
    for (const auto& command : row.commands) run(service, command);

    if (row.music) {
        ASSERT_TRUE(service.audioPlayer());
        EXPECT_EQ(service.audioPlayer()->path().filename(), *row.music);
        EXPECT_TRUE(service.audioPlayer()->isPlaying());
    } else {
        EXPECT_FALSE(service.audioPlayer());
    }
    // Exactly one live player may play when music is expected, so a replaced player that kept
    // sounding fails here.
    EXPECT_EQ(playingPlayers(), row.music ? 1 : 0);
    EXPECT_EQ(sounds->requests(), row.effects);
    EXPECT_EQ(defaults.objectForKey("soundSetting"), row.storedAfter);
    if (row.logged) {
        EXPECT_TRUE(log.contains(row.logged)) << row.logged;
    }
}

// File name, loop count and volume, in that order; CreatesMusic expects the log to echo them as
// "slow1.mp3'-1'0.500000".
const char* const kSlowMusic = "createAudioPlayer/slow1.mp3/-1/0.5";
const char* const kStartEffect = "playSystem/false/x/startSound.mp3";
// Backend log of one start effect once it is cleared: created as player 1, played, then disposed.
const Requests kStartEffectCleared = {"create 1 startSound.mp3", "play 1", "dispose 1"};

INSTANTIATE_TEST_SUITE_P(
    SubCommands, SoundCommands,
    ::testing::Values(
        SoundCase{"CreatesMusic", std::nullopt, {kSlowMusic}, "slow1.mp3", {}, kBothOn,
                  "slow1.mp3'-1'0.500000"},
        SoundCase{"MusicIsNotGatedBySwitches", kBackOff, {kSlowMusic}, "slow1.mp3", {}, kBackOff},
        SoundCase{"OtherMusicReplacesTheFirst", std::nullopt,
                  {kSlowMusic, "createAudioPlayer/mainSound.mp3/1/1"}, "mainSound.mp3", {}, kBothOn},
        SoundCase{"MissingArgumentsEndAfterClearingEffects", std::nullopt,
                  {kSlowMusic, kStartEffect, "createAudioPlayer/slow1.mp3"}, "slow1.mp3",
                  kStartEffectCleared, kBothOn, "exception:"},
        SoundCase{"FileNotInTheBundle", std::nullopt, {kSlowMusic, "createAudioPlayer/nosuch.mp3/1/1"},
                  "slow1.mp3", {}, kBothOn, "exception:"},
        SoundCase{"NameLeavingTheFolder", std::nullopt,
                  {kSlowMusic, "createAudioPlayer/..%2Findex.html/1/1"}, "slow1.mp3", {}, kBothOn,
                  "refused"},
        SoundCase{"NameWithASlash", std::nullopt,
                  {kSlowMusic, "createAudioPlayer/sub%2Fslow1.mp3/1/1"}, "slow1.mp3", {}, kBothOn,
                  "refused"},
        SoundCase{"StopEndsMusicAndEffects", std::nullopt, {kSlowMusic, kStartEffect, "stopPlayAudio"},
                  std::nullopt, kStartEffectCleared, kBothOn},
        SoundCase{"EffectIsForgottenOnceItHasPlayed", std::nullopt, {kStartEffect, kWait},
                  std::nullopt, kStartEffectCleared, kBothOn},
        SoundCase{"EffectStopSilencesItsSlot", std::nullopt,
                  {"playSystem/true/x/beginEndSound.mp3", "playSystem/true/stop/beginEndSound.mp3"},
                  std::nullopt, {"create 1 beginEndSound.mp3", "play 1", "dispose 1"}, kBothOn},
        SoundCase{"EffectWithoutSlot", std::nullopt, {"playSystem/false/x/other.mp3"}, std::nullopt,
                  {}, kBothOn, "unfined"},
        SoundCase{"EffectsSilentWhileMatchSoundOff", kMatchOff, {kStartEffect}, std::nullopt, {},
                  kMatchOff},
        SoundCase{"MissingSwitchCountsAsOff", json{{"backSound", true}}, {kStartEffect},
                  std::nullopt, {}, json{{"backSound", true}}},
        SoundCase{"EffectWithoutItsArguments", std::nullopt, {"playSystem/true"}, std::nullopt, {},
                  kBothOn, "exception:"},
        SoundCase{"ClearDisposesBeginEndThenStart", std::nullopt,
                  {kStartEffect, "playSystem/false/x/beginEndSound.mp3", "clearSystemSound"},
                  std::nullopt,
                  {"create 1 startSound.mp3", "play 1", "create 2 beginEndSound.mp3", "play 2",
                   "dispose 2", "dispose 1"},
                  kBothOn},
        SoundCase{"BackSoundOffStopsAnyMusic", std::nullopt,
                  {"createAudioPlayer/mainSound.mp3/-1/1", "changeSoundStatus/backSound"},
                  std::nullopt, {}, kBackOff},
        SoundCase{"BackSoundOnStartsSlowMusic", kBackOff, {"changeSoundStatus/backSound"},
                  "slow1.mp3", {}, kBothOn},
        SoundCase{"BackSoundTwiceIsOnAgain", std::nullopt,
                  {"changeSoundStatus/backSound", "changeSoundStatus/backSound"}, "slow1.mp3", {},
                  kBothOn},
        SoundCase{"MatchSoundOnStartsMainMusic", kMatchOff, {"changeSoundStatus/anything"},
                  "mainSound.mp3", {}, kBothOn},
        SoundCase{"MatchSoundOffClearsEffectsAndMusic", std::nullopt,
                  {kSlowMusic, kStartEffect, "changeSoundStatus/matchSound"}, std::nullopt,
                  kStartEffectCleared, kMatchOff},
        SoundCase{"ChangeWithoutKind", kBackOff, {"changeSoundStatus"}, std::nullopt, {}, kBackOff,
                  "exception:"},
        SoundCase{"UnknownSubCommand", std::nullopt, {"nosuch/1"}, std::nullopt, {}, kBothOn,
                  "unknown sub-command nosuch"}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking again for the file already playing makes no new player and keeps the first loop count of
// -1, even though the second request gives 3 and 0.8; timesStarted() of 1 shows the player was not
// restarted.
TEST_F(ShellTest, MusicOfTheSameFileGoesOnUntouched) {
    AudioPlayer service;
    for (const char* text : {"createAudioPlayer/slow1.mp3/-1/0.5", "createAudioPlayer/slow1.mp3/3/0.8"}) {
        service.dealWithCommand(PageCommand::parse(std::string("dizuvodova://AudioPalyer/") + text)->components());
    }
    ASSERT_EQ(music->players().size(), 1u);
    auto playing = music->lastPlayer();
    ASSERT_TRUE(playing);
    EXPECT_EQ(playing->timesStarted(), 1);
    EXPECT_EQ(playing->numberOfLoops(), -1);
}

// With back sound stored off, calling soundSettingKind on "backSound" with value 0 answers true
// and starts music at volume 0.3 with loop count -1, with no music command given.
TEST_F(ShellTest, SwitchedOnMusicLoopsEndlesslyAtItsOwnVolume) {
    ns::UserDefaults::standard().setObject(kBackOff, "soundSetting");
    AudioPlayer service;
    EXPECT_TRUE(service.soundSettingKind("backSound", 0));
    auto playing = music->lastPlayer();
    ASSERT_TRUE(playing);
    EXPECT_EQ(playing->numberOfLoops(), -1);
    EXPECT_FLOAT_EQ(playing->volume(), 0.3f);
}

// Value 2 answers the stored switch and changes nothing; an unknown kind, an unknown value, or
// settings removed after the service started answer false and log the given text.
TEST_F(ShellTest, SoundSettingQueriesAndRefusals) {
    const struct {
        const char* name;
        std::optional<json> stored;  // when asked; none: removed after the service started
        const char* kind;
        int value;
        bool answer;
        json storedAfter;
        const char* logged;
    } cases[] = {
        {"query on", kMatchOff, "backSound", 2, true, kMatchOff, nullptr},
        {"query off", kMatchOff, "matchSound", 2, false, kMatchOff, nullptr},
        {"query unknown kind", kBothOn, "volume", 2, false, kBothOn, "unfined object for key volume"},
        {"unknown value", kBothOn, "backSound", 7, false, kBothOn,
         R"(unfined [defaults dictionaryForKey:@"soundSetting"])"},
        {"settings gone", std::nullopt, "backSound", 1, false, kBothOn,
         R"(unfined [defaults dictionaryForKey:@"soundSetting"])"},
    };
    auto& defaults = ns::UserDefaults::standard();
    for (const auto& c : cases) {
        // The service is built before the settings are written or removed, so each query meets
        // settings changed after it started; in the last case kBothOn is found stored again after
        // the call.
        AudioPlayer service;
        if (c.stored) {
            defaults.setObject(*c.stored, "soundSetting");
        } else {
            defaults.removeObjectForKey("soundSetting");
        }
        ns::LogCapture log;
        EXPECT_EQ(service.soundSettingKind(c.kind, c.value), c.answer) << c.name;
        EXPECT_EQ(defaults.objectForKey("soundSetting"), c.storedAfter) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name;
        }
    }
}

}  // namespace
