/*
 * Checks music players handed out by the installed factory. Unreadable paths are refused with a
 * log line. Playing twice starts the headless player only once. Volume is clamped to the range 0
 * to 1. A dropped player leaves only an expired entry in the factory's list.
 */
#include <cmath>
#include <limits>

#include "platform/foundation/Log.h"
#include "tests/media/MediaFixture.h"

namespace {

using MusicPlayerTest = MediaFixture;

TEST_F(MusicPlayerTest, FactoryRefusesWhatCannotBeReadAndSaysSo) {
    // Three kinds of unreadable path: a missing file, the folder, and an empty path. Each must
    // give nullptr and a log line.
    const std::filesystem::path unreadable[] = {
        sound("missing.mp3"),
        sound(""),  // the folder itself
        {},
    };
    for (const auto& path : unreadable) {
        // A fresh capture for each path, so each log check sees only that path's lines.
        ns::LogCapture log;
        EXPECT_EQ(media::Services::current().musicPlayers->playerForFile(path), nullptr) << path;
        EXPECT_TRUE(log.contains("cannot read music file")) << path;
    }
    // A refused path must leave nothing in the factory's list of players.
    EXPECT_TRUE(musicPlayers->players().empty());
}

TEST_F(MusicPlayerTest, PlaysStopsAndResumesWithoutStartingTwice) {
    auto player = media::Services::current().musicPlayers->playerForFile(sound("slow1.mp3"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->path(), sound("slow1.mp3"));
    auto headless = musicPlayers->lastPlayer();

    EXPECT_TRUE(player->play());
    // A second play while already playing still returns true but must not start the backend again,
    // so timesStarted stays 1.
    EXPECT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(headless->timesStarted(), 1);

    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->play());
    EXPECT_EQ(headless->timesStarted(), 2);

    // finish makes the headless backend reach the end of the track, and the wrapper must then
    // report that it is not playing.
    headless->finish();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(MusicPlayerTest, VolumeStaysBetweenSilentAndFull) {
    auto player = media::Services::current().musicPlayers->playerForFile(sound("slow1.mp3"));
    ASSERT_NE(player, nullptr);
    const struct {
        float given;
        float kept;
    } cases[] = {
        {0.3f, 0.3f},
        {-0.5f, 0.0f},
        {7.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},  // ignored: the last value stays
    };
    // The cases run in order on one player, so the NaN case keeps the 1.0 left by the 7.0 case.
    for (const auto& c : cases) {
        player->setVolume(c.given);
        EXPECT_FLOAT_EQ(player->volume(), c.kept) << c.given;
    }
}

TEST_F(MusicPlayerTest, DroppedPlayerIsGone) {
    auto player = media::Services::current().musicPlayers->playerForFile(sound("slow1.mp3"));
    // Even a player set to -1 loops and playing is released once its last owner resets it. The
    // factory's list holds weak_ptrs, checked here with expired().
    player->setNumberOfLoops(-1);
    player->play();
    player.reset();
    EXPECT_TRUE(musicPlayers->players().front().expired());
}

}  // namespace
