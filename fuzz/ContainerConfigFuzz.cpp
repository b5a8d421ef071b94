// Container configuration: any bytes as "config.xml". A configuration read always names a
// start page, and the navigation policy made of its origins answers for the start page and
// for addresses of any kind without failing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ScratchFolder.h"
#include "platform/foundation/Log.h"
#include "platform/web/ContainerConfig.h"
#include "platform/web/NavigationPolicy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    const auto config =
        web::ContainerConfig::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!config) return 0;
    if (config->startPage.empty()) __builtin_trap();
    const auto& root = fuzzing::ScratchFolder::fresh();
    const web::NavigationPolicy policy(root / "bundle", config->allowedOrigins);
    for (const std::string& url :
         {config->startPage, "file://" + (root / "bundle/www").string() + "/" + config->startPage,
          std::string("https://example.com/"), std::string("about:blank")}) {
        (void)policy.allows(url);
    }
    for (const auto& origin : config->allowedOrigins) (void)policy.allows(origin + "/index.html");
    return 0;
}
