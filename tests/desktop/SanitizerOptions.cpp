// Sanitizer settings of the tests that run GTK, GLib, GStreamer and WebKit in the process.
// Those libraries keep allocations for the life of the process on purpose (type systems,
// caches, the engine's context), so leak checking at exit is off; address checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

// Undefined-behaviour checks stay on, less the one the engine's libraries cannot pass (see the
// file).
extern "C" const char* __ubsan_default_options() {
    return "suppressions=" DIZUVODOVA_SOURCE_DIR "/tests/desktop/ubsan-suppressions.txt";
}
