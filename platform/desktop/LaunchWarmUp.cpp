#include "platform/desktop/LaunchWarmUp.h"

#include <fontconfig/fontconfig.h>

#include "platform/crypto/Des.h"
#include "platform/net/CurlLibrary.h"

namespace desktop {

LaunchWarmUp::LaunchWarmUp()
    : thread_([] {
          // In the order the launch needs them: the sign-in screen's text, the version check,
          // the account requests' envelopes.
          FcInit();
          net::CurlLibrary::get();
          crypto::loadDesCiphers();
      }) {}

}  // namespace desktop
