#pragma once

#include <filesystem>
#include <optional>

#include "platform/kits/WeChatKit.h"

namespace desktop {

// The messaging app's kit on the desktop: WeChat counts as installed and able to share while a
// program plays it (the sandbox's stand-in). A message is handed over as a PNG file in the
// application's caches and a program started with
//   PROGRAM --app-id <registered identifier> --scene <0 session, 1 timeline, 2 favourite> FILE
// which answers through the application's own URL hand-over, as the app does.
class ProgramWeChatKit : public kits::WeChatKit {
public:
    explicit ProgramWeChatKit(std::optional<std::filesystem::path> program);

    bool isWeChatInstalled() const override { return program_.has_value(); }
    bool isWeChatApiSupported() const override { return program_.has_value(); }

protected:
    bool deliver(std::string pngBytes, kits::WeChatScene scene) override;

private:
    std::optional<std::filesystem::path> program_;
};

}  // namespace desktop
