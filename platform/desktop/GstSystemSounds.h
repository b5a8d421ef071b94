#pragma once

#include <gst/gst.h>

#include <map>
#include <memory>

#include "platform/media/SystemSounds.h"

namespace desktop {

// Sound effects through GStreamer: one prerolled playbin per sound, played from its start each
// time and paused at its start again when it ends. Main thread only; every pipeline and bus
// watch goes with its sound or with this object.
class GstSystemSounds : public media::SystemSounds {
public:
    GstSystemSounds();
    ~GstSystemSounds() override;

protected:
    bool load(media::SoundId id, const std::filesystem::path& file) override;
    void start(media::SoundId id) override;
    void unload(media::SoundId id) override;

private:
    struct Sound;
    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer sound);
    void reachedEnd(media::SoundId id);

    std::map<media::SoundId, std::unique_ptr<Sound>> sounds_;
};

}  // namespace desktop
