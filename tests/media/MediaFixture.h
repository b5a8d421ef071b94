/*
 * Gives each media test fresh headless backends for music players, system sounds and the photo
 * album, installed as the current media services. The main run loop runs on a manual clock, so
 * tests decide when time passes. On teardown, queued work gets one more pass and the run loop gets
 * a system clock back.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/HeadlessMusicPlayerFactory.h"
#include "platform/media/HeadlessPhotoAlbum.h"
#include "platform/media/HeadlessSystemSounds.h"
#include "platform/media/Services.h"

// Fresh headless media backends on the main run loop, driven by a manual clock.
class MediaFixture : public ::testing::Test {
protected:
    MediaFixture() {
        ns::RunLoop::main().setClock(clock);
        media::Services::install({musicPlayers, systemSounds, photoAlbum});
    }
    ~MediaFixture() override {
        // Work the test left queued gets one pass on the run loop before the system clock returns,
        // so it is not carried into the next test.
        ns::RunLoop::main().runOnce(0);
        ns::RunLoop::main().setClock(std::make_shared<ns::SystemClock>());
    }

    // sound("") gives the folder itself, which the music test uses as an unreadable path.
    static std::filesystem::path sound(const char* name) {
        return std::filesystem::path(DIZUVODOVA_SOURCE_DIR) / "resources/www-old/Flex/Images" / name;
    }

    std::shared_ptr<ns::ManualClock> clock = std::make_shared<ns::ManualClock>();
    std::shared_ptr<media::HeadlessMusicPlayerFactory> musicPlayers =
        std::make_shared<media::HeadlessMusicPlayerFactory>();
    std::shared_ptr<media::HeadlessSystemSounds> systemSounds =
        std::make_shared<media::HeadlessSystemSounds>();
    std::shared_ptr<media::HeadlessPhotoAlbum> photoAlbum = std::make_shared<media::HeadlessPhotoAlbum>();
};
