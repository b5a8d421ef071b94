/*
 * Builds GStreamer playbin pipelines that send a file's audio either to the system's sink or to a
 * clock-synced fakesink. isSilent decides once per process, from an environment switch and a probe
 * for a PulseAudio or PipeWire socket or an ALSA playback node. makeSink follows that answer.
 * prerolledPlaybin starts GStreamer on first use, pauses the pipeline and waits up to the preroll
 * bound. It tears the pipeline down when it does not reach PAUSED in time.
 */
#include "platform/desktop/AudioOutput.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace desktop {

namespace {

// playbin's GstPlayFlags (not in the public headers): audio, software volume; no video, so
// a cover picture in a music file opens no window.
constexpr guint kPlayAudioWithSoftVolume = 0x2 | 0x10;

bool hasSoundDevice() {
    // A non-empty PULSE_SERVER counts as a device with no further checks.
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    // Passing this error code makes exists and the directory iterator report failures through it
    // instead of throwing, so a missing /dev/snd just yields no entries.
    std::error_code error;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path folder(runtime);
        if (std::filesystem::exists(folder / "pulse" / "native", error) ||
            std::filesystem::exists(folder / "pipewire-0", error)) {
            return true;
        }
    }
    // Without a sound server, an ALSA playback device.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        const auto name = entry.path().filename().string();
        // ALSA names playback nodes like pcmC0D0p; capture nodes end in "c" and do not count.
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    return false;
}

GstElement* makeSink() {
    if (AudioOutput::isSilent()) {
        GstElement* sink = gst_element_factory_make("fakesink", nullptr);
        // With sync on, the fakesink consumes buffers at playback speed, so a silent sound lasts
        // as long as an audible one.
        g_object_set(sink, "sync", TRUE, nullptr);
        return sink;
    }
    return gst_element_factory_make("autoaudiosink", nullptr);
}

}  // namespace

void AudioOutput::initialise() {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
}

bool AudioOutput::isSilent() {
    static const bool silent = [] {
        const char* asked = std::getenv("DIZUVODOVA_SILENT");
        return (asked && std::string_view(asked) == "1") || !hasSoundDevice();
    }();
    return silent;
}

GstElement* AudioOutput::prerolledPlaybin(const std::filesystem::path& file) {
    initialise();
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* sink = makeSink();
    // If only one element was made, it is released here so nothing leaks.
    if (!playbin || !sink) {
        if (playbin) gst_object_unref(playbin);
        if (sink) gst_object_unref(sink);
        return nullptr;
    }
    std::error_code error;
    const auto absolute = std::filesystem::absolute(file, error);
    gchar* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
    g_object_set(playbin, "uri", uri, "audio-sink", sink, "flags", kPlayAudioWithSoftVolume, nullptr);
    g_free(uri);
    gst_element_set_state(playbin, GST_STATE_PAUSED);
    // 2 seconds times GST_SECOND gives 2,000,000,000 nanoseconds.
    const auto bound = static_cast<GstClockTime>(kPrerollBoundSeconds * GST_SECOND);
    // ASYNC after the timeout counts as a failure just like FAILURE, and the pipeline is set to
    // NULL before its last reference is dropped.
    if (gst_element_get_state(playbin, nullptr, nullptr, bound) != GST_STATE_CHANGE_SUCCESS) {
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
        return nullptr;
    }
    return playbin;
}

void AudioOutput::rewind(GstElement* pipeline) {
    // A flushing key-unit seek to 0 discards queued data and restarts at the key unit at the
    // start.
    gst_element_seek_simple(pipeline, GST_FORMAT_TIME,
                            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
}

}  // namespace desktop
