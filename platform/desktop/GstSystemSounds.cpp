/*
 * Keeps one prerolled GStreamer playbin and one bus watch per sound identifier, and reports to the
 * SystemSounds base when a sound finishes. Starting a sound rewinds it and plays it. End-of-stream
 * pauses and rewinds the pipeline, an error shuts it to NULL, and both report didFinishPlaying.
 */
#include "platform/desktop/GstSystemSounds.h"

#include "platform/desktop/AudioOutput.h"
#include "platform/foundation/Log.h"

namespace desktop {

struct GstSystemSounds::Sound {
    GstSystemSounds* owner;
    media::SoundId id;
    GstElement* playbin;
    guint busWatch = 0;

    // The watch is removed before the pipeline goes, so the bus callback cannot reach a freed
    // Sound.
    ~Sound() {
        if (busWatch) g_source_remove(busWatch);
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
    }
};

GstSystemSounds::GstSystemSounds() = default;
GstSystemSounds::~GstSystemSounds() = default;

bool GstSystemSounds::load(media::SoundId id, const std::filesystem::path& file) {
    GstElement* playbin = AudioOutput::prerolledPlaybin(file);
    if (!playbin) return false;
    std::unique_ptr<Sound> sound(new Sound{this, id, playbin});
    GstBus* bus = gst_element_get_bus(playbin);
    // The watch is given the Sound itself. Its address stays the same after it moves into the map,
    // because only the unique_ptr moves.
    sound->busWatch = gst_bus_add_watch(bus, onBusMessage, sound.get());
    gst_object_unref(bus);
    // Loading an identifier again replaces its earlier Sound and destroys it, along with that
    // Sound's watch and pipeline.
    sounds_[id] = std::move(sound);
    return true;
}

void GstSystemSounds::start(media::SoundId id) {
    auto found = sounds_.find(id);
    if (found == sounds_.end()) return;
    // Rewinding first makes a sound that is started again while it plays restart from its
    // beginning.
    AudioOutput::rewind(found->second->playbin);
    gst_element_set_state(found->second->playbin, GST_STATE_PLAYING);
}

void GstSystemSounds::unload(media::SoundId id) { sounds_.erase(id); }

gboolean GstSystemSounds::onBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto& sound = *static_cast<Sound*>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        ns::log("media: a sound effect stopped by a playback error");
        gst_element_set_state(sound.playbin, GST_STATE_NULL);
        sound.owner->didFinishPlaying(sound.id);
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        sound.owner->reachedEnd(sound.id);
    }
    return G_SOURCE_CONTINUE;
}

void GstSystemSounds::reachedEnd(media::SoundId id) {
    auto& sound = *sounds_.at(id);
    gst_element_set_state(sound.playbin, GST_STATE_PAUSED);
    AudioOutput::rewind(sound.playbin);
    didFinishPlaying(id);
}

}  // namespace desktop
