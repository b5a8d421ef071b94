// Page command parser: any text as the URL the page navigates to. A command it reads is named
// by the URL's host, and only URLs of the application's scheme are read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/PageCommand.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto command = PageCommand::parse(text);
    if (!command) return 0;
    if (!PageCommand::isCommandUrl(text) || command->name() != ns::Url::parse(text)->host()) {
        __builtin_trap();
    }
    for (std::size_t index = 0; index <= command->components().size(); ++index) {
        (void)command->argument(index);
    }
    return 0;
}
