#include "platform/desktop/LaunchWarmUp.h"

#include <fontconfig/fontconfig.h>

#include "platform/crypto/Des.h"
#include "platform/net/CurlLibrary.h"

namespace desktop {

LaunchWarmUp::LaunchWarmUp() : fonts_([] { FcInit(); }) {}

void LaunchWarmUp::loadNetworkLibraries() {
    if (network_) return;
    // In the order the launch needs them: the version check, the account requests' envelopes.
    network_.emplace([] {
        net::CurlLibrary::get();
        crypto::loadDesCiphers();
    });
}

}  // namespace desktop
