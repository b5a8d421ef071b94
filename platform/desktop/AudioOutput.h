#pragma once

#include <gst/gst.h>

#include <filesystem>

namespace desktop {

// Where the application's sounds go: the system's audio device, or a silent sink that keeps
// time like one when there is no device or DIZUVODOVA_SILENT=1, so machines without sound
// (and test logs) stay quiet. Main thread only.
class AudioOutput {
public:
    static constexpr double kPrerollBoundSeconds = 2;

    static bool isSilent();

    // A playbin for the file's audio only, prerolled (paused at the start), or nothing when
    // the file cannot be decoded within the bound. The caller owns the pipeline.
    static GstElement* prerolledPlaybin(const std::filesystem::path& file);

    // Back to the start of the pipeline's stream.
    static void rewind(GstElement* pipeline);

private:
    // Starts GStreamer once, with the first sound: its plug-in registry can take a good part of
    // a second to read, which would otherwise delay the game page at launch.
    static void initialise();
};

}  // namespace desktop
