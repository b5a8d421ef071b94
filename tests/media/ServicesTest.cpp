/*
 * Installing services with null members fills both gaps with headless backends and keeps the
 * member that was given.
 */
#include "tests/media/MediaFixture.h"

namespace {

TEST(MediaServicesTest, EmptyMembersAreFilledWithHeadlessBackends) {
    auto sounds = std::make_shared<media::HeadlessSystemSounds>();
    media::Services::install({nullptr, sounds, nullptr});
    const auto& current = media::Services::current();
    EXPECT_EQ(current.systemSounds, sounds);
    // dynamic_cast checks the concrete type behind each filled-in member.
    EXPECT_NE(dynamic_cast<media::HeadlessMusicPlayerFactory*>(current.musicPlayers.get()), nullptr);
    EXPECT_NE(dynamic_cast<media::HeadlessPhotoAlbum*>(current.photoAlbum.get()), nullptr);
}

}  // namespace
