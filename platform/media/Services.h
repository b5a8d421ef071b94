#pragma once

#include <memory>

#include "platform/media/MusicPlayerFactory.h"
#include "platform/media/PhotoAlbum.h"
#include "platform/media/SystemSounds.h"

namespace media {

// The media backends of the process. `main` installs the desktop ones at start and a test
// fixture installs headless ones; until something is installed, headless backends answer, so
// nothing plays. Main thread only.
struct Services {
    std::shared_ptr<MusicPlayerFactory> musicPlayers;
    std::shared_ptr<SystemSounds> systemSounds;
    std::shared_ptr<PhotoAlbum> photoAlbum;

    static const Services& current();

    // Replaces the installed backends; a member left empty gets a headless backend.
    static void install(Services services);
};

}  // namespace media
