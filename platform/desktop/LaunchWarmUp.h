#pragma once

#include <optional>
#include <thread>

namespace desktop {

// Loads, on threads of their own, what the launch's first screens and requests would otherwise
// load on the main thread while the game's page is on its way: the font configuration from the
// start, libcurl and OpenSSL's DES ciphers once the page has been asked of the web engine. Until
// then the main thread starts GTK and the engine, which load libraries of their own and would
// wait for the dynamic loader while libcurl and the libraries it brings are bound. Each is
// loaded once per process. HTTP requests made meanwhile wait for libcurl on the run loop, which
// stays free for the engine; a first encryption waits for the ciphers. The threads are joined
// when this goes, so nothing is still loading while the process ends.
class LaunchWarmUp {
public:
    LaunchWarmUp();

    // Starts loading the network libraries, the first time only. Main thread only.
    void loadNetworkLibraries();

private:
    std::jthread fonts_;
    std::optional<std::jthread> network_;
};

}  // namespace desktop
