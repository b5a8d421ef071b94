/*
 * Plays one music file through a prerolled GStreamer playbin, loops it and reports its end to the
 * MusicPlayer base. The constructor attaches a bus watch whose callback turns end-of-stream into
 * reachedEnd and errors into failed. The destructor removes that watch before it shuts the
 * pipeline. Starting and stopping switch the pipeline between PLAYING and PAUSED, and the base
 * class's volume is pushed each time playback starts.
 */
#include "platform/desktop/GstMusicPlayer.h"

#include "platform/desktop/AudioOutput.h"
#include "platform/foundation/Log.h"

namespace desktop {

std::shared_ptr<GstMusicPlayer> GstMusicPlayer::make(const std::filesystem::path& file) {
    GstElement* playbin = AudioOutput::prerolledPlaybin(file);
    if (!playbin) return nullptr;
    return std::make_shared<GstMusicPlayer>(file, playbin);
}

GstMusicPlayer::GstMusicPlayer(std::filesystem::path path, GstElement* playbin)
    : MusicPlayer(std::move(path)), playbin_(playbin) {
    GstBus* bus = gst_element_get_bus(playbin_);
    // The watch runs on the default main context and holds a raw this pointer, which is why the
    // destructor removes it first.
    busWatch_ = gst_bus_add_watch(bus, onBusMessage, this);
    gst_object_unref(bus);
}

GstMusicPlayer::~GstMusicPlayer() {
    g_source_remove(busWatch_);
    gst_element_set_state(playbin_, GST_STATE_NULL);
    gst_object_unref(playbin_);
}

bool GstMusicPlayer::startPlayback() {
    // The volume is set here as well as in volumeChanged, so playback always starts at the current
    // level.
    g_object_set(playbin_, "volume", static_cast<gdouble>(volume()), nullptr);
    return gst_element_set_state(playbin_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

void GstMusicPlayer::stopPlayback() { gst_element_set_state(playbin_, GST_STATE_PAUSED); }

void GstMusicPlayer::volumeChanged() { g_object_set(playbin_, "volume", static_cast<gdouble>(volume()), nullptr); }

gboolean GstMusicPlayer::onBusMessage(GstBus*, GstMessage* message, gpointer self) {
    auto& player = *static_cast<GstMusicPlayer*>(self);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) player.reachedEnd();
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) player.failed();
    return G_SOURCE_CONTINUE;
}

void GstMusicPlayer::reachedEnd() {
    // The loop count is read at each end, so a change while playing counts from then on.
    if (numberOfLoops() < 0 || repeatsPlayed_ < numberOfLoops()) {
        ++repeatsPlayed_;
        AudioOutput::rewind(playbin_);
        return;
    }
    // Reset so the next play counts its loops from zero, and paused before rewinding so the music
    // rests at its start instead of playing on.
    repeatsPlayed_ = 0;
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    AudioOutput::rewind(playbin_);
    didFinishPlaying();
}

void GstMusicPlayer::failed() {
    ns::log("media: music stopped by a playback error in " + path().filename().string());
    repeatsPlayed_ = 0;
    gst_element_set_state(playbin_, GST_STATE_NULL);
    didFinishPlaying();
}

}  // namespace desktop
