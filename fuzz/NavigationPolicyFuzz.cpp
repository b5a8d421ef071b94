// Navigation policy: any text as the URL the web view is about to load. A network page it lets
// through must be one the allow-list names as a browser reads the address: the host ends at
// "/", "\", "?" or "#", after any "user@", before any ":port".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/ScratchFolder.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/web/NavigationPolicy.h"

namespace {

std::string browserHost(std::string_view url) {
    const auto start = url.find("://");
    if (start == std::string_view::npos) return {};
    auto authority = url.substr(start + 3);
    authority = authority.substr(0, authority.find_first_of("/\\?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    const auto host = ns::Url::percentDecode(authority.substr(0, authority.find(':')));
    return host ? ns::Text::lowercased(*host) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    static const web::NavigationPolicy policy(fuzzing::ScratchFolder::fresh(),
                                              {"http://127.0.0.1:47810", "https://*.qq.com"});
    quiet.clear();
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    if (!policy.allows(url) || url == "about:blank") return 0;
    const auto scheme = ns::Text::lowercased(url.substr(0, url.find(':')));
    if (scheme == "file") return 0;
    const auto host = browserHost(url);
    if (host != "127.0.0.1" && !(host.ends_with(".qq.com") && host.size() > 7)) __builtin_trap();
    return 0;
}
