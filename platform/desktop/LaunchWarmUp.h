#pragma once

#include <thread>

namespace desktop {

// Loads, on a thread of its own while the window starts, what the launch's first screens and
// requests would otherwise load on the main thread while the game's page is on its way: the
// font configuration, libcurl and OpenSSL's DES ciphers. Each is loaded once per process; a
// first user on the main thread meanwhile waits for it or finds it ready. The thread is joined
// when this goes, so nothing is still loading while the process ends.
class LaunchWarmUp {
public:
    LaunchWarmUp();

private:
    std::jthread thread_;
};

}  // namespace desktop
