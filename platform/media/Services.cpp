/*
 * Keeps one process-wide set of backends in a function-local static. Any empty member is filled
 * with a headless backend at first use and on every install, so current never hands out a null
 * backend.
 */
#include "platform/media/Services.h"

#include "platform/media/HeadlessMusicPlayerFactory.h"
#include "platform/media/HeadlessPhotoAlbum.h"
#include "platform/media/HeadlessSystemSounds.h"

namespace media {

namespace {

Services withHeadlessGaps(Services services) {
    if (!services.musicPlayers) services.musicPlayers = std::make_shared<HeadlessMusicPlayerFactory>();
    if (!services.systemSounds) services.systemSounds = std::make_shared<HeadlessSystemSounds>();
    if (!services.photoAlbum) services.photoAlbum = std::make_shared<HeadlessPhotoAlbum>();
    return services;
}

Services& installed() {
    static Services services = withHeadlessGaps({});
    return services;
}

}  // namespace

const Services& Services::current() { return installed(); }

// The whole set is replaced in place, so references already taken from current see the new
// members.
void Services::install(Services services) { installed() = withHeadlessGaps(std::move(services)); }

}  // namespace media
