#pragma once

#include <gst/gst.h>

#include <memory>

#include "platform/media/MusicPlayer.h"

namespace desktop {

// Music through a GStreamer playbin. Stopping pauses where the music is, so playing again
// resumes there; after its last loop the music is back at its start. Main thread only; the
// bus watch is removed and the pipeline shut when the player goes.
class GstMusicPlayer : public media::MusicPlayer {
public:
    // Nothing when the file cannot be decoded.
    static std::shared_ptr<GstMusicPlayer> make(const std::filesystem::path& file);

    GstMusicPlayer(std::filesystem::path path, GstElement* playbin);
    ~GstMusicPlayer() override;

protected:
    bool startPlayback() override;
    void stopPlayback() override;
    void volumeChanged() override;

private:
    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer self);
    void reachedEnd();
    void failed();

    GstElement* playbin_;
    guint busWatch_;
    int repeatsPlayed_ = 0;
};

}  // namespace desktop
