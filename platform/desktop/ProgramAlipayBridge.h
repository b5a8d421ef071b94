#pragma once

#include <filesystem>
#include <optional>

#include "platform/kits/AlipayBridge.h"

namespace desktop {

// The Alipay bridge on the desktop: "opening the client app" starts a program with the URL as
// its one argument (the sandbox's stand-in, which returns through the application's own URL
// hand-over). Without a program the client app counts as not installed.
class ProgramAlipayBridge : public kits::AlipayBridge {
public:
    explicit ProgramAlipayBridge(std::optional<std::filesystem::path> program);

    bool hasProgram() const { return program_.has_value(); }
    // Also the application's opener of the client app's scheme, so that asking whether the
    // client app is installed answers yes.
    bool openUrl(const std::string& url) override;

private:
    std::optional<std::filesystem::path> program_;
};

}  // namespace desktop
