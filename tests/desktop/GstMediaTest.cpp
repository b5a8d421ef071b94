/*
 * Tests the desktop media backends on real files in a temporary folder. Sound effects and music
 * play a short generated WAV, a text file with a sound's extension is refused, and a folder photo
 * album saves images in numbered files. The fixture holds a RunLoopSource over ns::RunLoop::main()
 * for the whole test. Tests wait by running the main context through waitFor, bounded at twenty
 * seconds, instead of sleeping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/desktop/FolderPhotoAlbum.h"
#include "platform/desktop/GstMusicPlayerFactory.h"
#include "platform/desktop/GstSystemSounds.h"
#include "platform/desktop/MainContext.h"
#include "platform/desktop/RunLoopSource.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr double kBoundSeconds = 20;

// The low byte is written first: 16000 over 4 bytes gives 0x80, 0x3e, 0, 0.
void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A twentieth of a second of silence: 8000 samples a second, 16-bit mono.
void writeShortWav(const std::filesystem::path& file) {
    // 400 samples at 8000 a second last 0.05 s, and two bytes each make 800 data bytes.
    constexpr std::uint32_t samples = 400;
    constexpr std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts everything after it. The 4-byte "WAVE", the 24-byte fmt chunk (8-byte
    // header plus 16) and the 8-byte data header make 36, and adding the 800 data bytes gives 836.
    writeLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2);      // PCM
    writeLittleEndian(out, 1, 2);      // mono
    writeLittleEndian(out, 8000, 4);   // samples a second
    writeLittleEndian(out, 16000, 4);  // bytes a second
    writeLittleEndian(out, 2, 2);      // bytes a frame
    writeLittleEndian(out, 16, 2);     // bits a sample
    out << "data";
    writeLittleEndian(out, dataBytes, 4);
    // All-zero samples are silence in 16-bit PCM.
    out << std::string(dataBytes, '\0');
}

class GstMediaTest : public ::testing::Test {
protected:
    GstMediaTest() {
        // It is set in the constructor, so it is in place before the test body creates any player.
        setenv("DIZUVODOVA_SILENT", "1", 1);
        writeShortWav(sound);
        std::ofstream(text) << "not a sound at all\n";
    }

    static bool waitFor(const std::function<bool()>& condition) {
        return desktop::MainContext::runUntil(condition, kBoundSeconds);
    }

    testing_support::TemporaryFolder folder;
    std::filesystem::path sound = folder.path() / "beep.wav";
    // The name ends in a sound's extension, so a refusal has to come from the content.
    std::filesystem::path text = folder.path() / "notes.mp3";
    // Members initialise in declaration order, so folder exists before the sound and text paths
    // are built from it.
    desktop::RunLoopSource runLoop{ns::RunLoop::main()};
};

TEST_F(GstMediaTest, ASoundEffectTellsItsCompletionEachTimeItHasPlayed) {
    auto sounds = std::make_shared<desktop::GstSystemSounds>();
    const auto id = sounds->create(sound);
    ASSERT_TRUE(id.has_value());
    int completions = 0;
    // finished == *id counts only completions for this sound.
    sounds->setCompletion(*id, [&](media::SoundId finished) { completions += finished == *id; });

    sounds->play(*id);
    // Waiting for exactly 1 and then 2 shows one completion for each play.
    ASSERT_TRUE(waitFor([&] { return completions == 1; }));
    sounds->play(*id);
    ASSERT_TRUE(waitFor([&] { return completions == 2; }));

    sounds->dispose(*id);
    EXPECT_FALSE(sounds->contains(*id));
}

TEST_F(GstMediaTest, MusicPlaysItsLoopsThenStopsAndPlaysAgainFromTheStart) {
    desktop::GstMusicPlayerFactory factory;
    auto music = factory.playerForFile(sound);
    ASSERT_NE(music, nullptr);
    music->setNumberOfLoops(2);
    music->setVolume(0.5f);

    ASSERT_TRUE(music->play());
    EXPECT_TRUE(music->isPlaying());
    ASSERT_TRUE(waitFor([&] { return !music->isPlaying(); }));

    // A second play after the stop must start and end again.
    ASSERT_TRUE(music->play());
    ASSERT_TRUE(waitFor([&] { return !music->isPlaying(); }));
}

TEST_F(GstMediaTest, AFileThatIsNoSoundIsRefused) {
    // The capture lasts the whole test, so either refusal may log "cannot play".
    ns::LogCapture log;
    auto sounds = std::make_shared<desktop::GstSystemSounds>();
    desktop::GstMusicPlayerFactory factory;

    EXPECT_FALSE(sounds->create(text).has_value());
    EXPECT_EQ(factory.playerForFile(text), nullptr);
    EXPECT_TRUE(log.contains("cannot play"));
}

TEST_F(GstMediaTest, ThePhotoAlbumKeepsEachImageInTheNextNumberedFile) {
    auto album = std::make_shared<desktop::FolderPhotoAlbum>(folder.path() / "Pictures");
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "image bytes";
    std::vector<std::optional<media::PhotoAlbumError>> results;
    const auto keep = [&](const std::optional<media::PhotoAlbumError>& error) { results.push_back(error); };

    // Both saves are made before any wait, so the files must be numbered in call order even though
    // results come back later.
    album->saveImage(png, keep);
    album->saveImage(png + "2", keep);

    ASSERT_TRUE(waitFor([&] { return results.size() == 2; }));
    EXPECT_FALSE(results[0].has_value());
    EXPECT_FALSE(results[1].has_value());
    std::ifstream first(folder.path() / "Pictures" / "IMG_0001.png", std::ios::binary);
    std::ifstream second(folder.path() / "Pictures" / "IMG_0002.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), png);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), png + "2");
}

TEST_F(GstMediaTest, AnAlbumThatCannotBeWrittenReportsAnError) {
    // A plain file stands at the album's path, so the Pictures folder cannot be made or written
    // into.
    std::ofstream(folder.path() / "Pictures") << "a file where the folder should be";
    auto album = std::make_shared<desktop::FolderPhotoAlbum>(folder.path() / "Pictures");
    // The outer optional tells whether the callback ran, and the inner one holds the error it
    // reported.
    std::optional<std::optional<media::PhotoAlbumError>> result;

    album->saveImage(std::string("\x89PNG\r\n\x1a\n", 8) + "image bytes",
                     [&](const std::optional<media::PhotoAlbumError>& error) { result = error; });

    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->description, "无法保存图片");
}

}  // namespace
