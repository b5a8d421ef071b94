/*
 * Tests system sounds through the installed service: sounds are created from files, played, given
 * completion callbacks and disposed. The headless backend is given fixed durations, and the manual
 * clock decides when sounds end. Completions are recorded by label into finished, so each test
 * checks which sounds ended and in what order. The backend's request log and a log capture show
 * what reached the backend and what was reported.
 */
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "tests/media/MediaFixture.h"

namespace {

class SystemSoundsTest : public MediaFixture {
protected:
    SystemSoundsTest() {
        // Durations in seconds, keyed by file name. A sound created from one of these files ends
        // that long after play, as the clock advances.
        systemSounds->setDuration("startSound.mp3", 0.25);
        systemSounds->setDuration("beginEndSound.mp3", 0.5);
    }

    media::SoundId create(const char* name) {
        auto id = sounds().create(sound(name));
        EXPECT_TRUE(id.has_value()) << name;
        // Gives 0 on failure, after the EXPECT has already reported it.
        return id.value_or(0);
    }

    void recordCompletion(media::SoundId id, const std::string& label) {
        // The label is captured by value, so the callback does not depend on the caller's string.
        sounds().setCompletion(id, [this, label](media::SoundId) { finished.push_back(label); });
    }

    media::SystemSounds& sounds() { return *media::Services::current().systemSounds; }

    std::vector<std::string> finished;
};

TEST_F(SystemSoundsTest, CompletionsArriveOnTheRunLoopInTheOrderTheSoundsEnd) {
    const auto longer = create("beginEndSound.mp3");
    const auto shorter = create("startSound.mp3");
    recordCompletion(longer, "beginEnd");
    recordCompletion(shorter, "start");

    sounds().play(longer);
    // The long sound starts at 0 and the short one at 0.1, so the short one ends at 0.1 + 0.25.
    clock->advance(0.1);
    sounds().play(shorter);
    EXPECT_TRUE(finished.empty()) << "never from inside play";

    clock->advance(0.3);  // the short one ended at 0.35, the long one ends at 0.5
    // Advancing the manual clock is enough to deliver due completions here, with no explicit
    // runOnce.
    EXPECT_EQ(finished, (std::vector<std::string>{"start"}));
    clock->advance(0.1);
    EXPECT_EQ(finished, (std::vector<std::string>{"start", "beginEnd"}));
}

TEST_F(SystemSoundsTest, PlayingAgainRestartsTheSoundSoItFinishesOnce) {
    const auto id = create("startSound.mp3");
    recordCompletion(id, "start");
    sounds().play(id);
    clock->advance(0.2);
    // Playing again at 0.2 restarts the 0.25 s sound, so it now ends at 0.45 instead of 0.25.
    sounds().play(id);
    clock->advance(0.2);  // the first playing would have ended at 0.25
    EXPECT_TRUE(finished.empty());
    clock->advance(1);
    // Only one completion arrives, for the restarted playing.
    EXPECT_EQ(finished, (std::vector<std::string>{"start"}));
}

TEST_F(SystemSoundsTest, DisposingSilencesTheSoundAndDropsEvenAQueuedCompletion) {
    const auto playing = create("startSound.mp3");
    const auto finishedButQueued = create("beginEndSound.mp3");
    recordCompletion(playing, "playing");
    recordCompletion(finishedButQueued, "queued");
    sounds().play(playing);
    sounds().play(finishedButQueued);

    // finish ends the sound at once in the backend.
    systemSounds->finish(finishedButQueued);  // its completion now waits on the run loop
    sounds().dispose(finishedButQueued);
    sounds().dispose(playing);
    // Well past both durations, so any completion that was not dropped would have arrived.
    clock->advance(1);

    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(systemSounds->isPlaying(playing));
    EXPECT_FALSE(sounds().contains(playing));
}

TEST_F(SystemSoundsTest, CompletionMayDisposeItsOwnSound) {
    const auto id = create("startSound.mp3");
    // The completion gets its own sound's id, so disposing that sound from inside the callback
    // must be allowed.
    sounds().setCompletion(id, [this](media::SoundId done) { sounds().dispose(done); });
    sounds().play(id);
    clock->advance(1);
    // The request log names sounds by id, and the first sound created here gets id 1.
    EXPECT_EQ(systemSounds->requests(),
              (std::vector<std::string>{"create 1 startSound.mp3", "play 1", "dispose 1"}));
}

TEST_F(SystemSoundsTest, UnreadableFilesAndUnknownIdsAreRefusedQuietlyOrWithALogLine) {
    ns::LogCapture log;
    EXPECT_EQ(sounds().create(sound("missing.mp3")), std::nullopt);
    EXPECT_TRUE(log.contains("cannot read sound file"));

    log.clear();
    // 42 was never created, so play logs it.
    sounds().play(42);
    EXPECT_TRUE(log.contains("no sound 42"));

    log.clear();
    sounds().dispose(0);  // an empty slot, disposed routinely
    EXPECT_TRUE(log.lines().empty());
    // Disposing 0 must not reach the backend either.
    EXPECT_TRUE(systemSounds->requests().empty());
}

TEST_F(SystemSoundsTest, QueuedCompletionIsDroppedWhenTheBackendIsGone) {
    // A backend of its own rather than the installed one, so the test can destroy it while its
    // completion is queued.
    auto backend = std::make_shared<media::HeadlessSystemSounds>();
    bool called = false;
    const auto id = backend->create(sound("startSound.mp3")).value();
    backend->setCompletion(id, [&](media::SoundId) { called = true; });
    backend->play(id);
    backend->finish(id);
    backend.reset();
    // The pass that would deliver the completion comes after the backend is gone, and the
    // completion must be dropped.
    ns::RunLoop::main().runOnce(0);
    EXPECT_FALSE(called);
}

}  // namespace
