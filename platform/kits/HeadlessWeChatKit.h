#pragma once

#include <string>
#include <vector>

#include "platform/kits/WeChatKit.h"

namespace kits {

// A messaging-app kit for tests: the app counts as installed and able to share until a test
// says otherwise, and every message handed over is kept.
class HeadlessWeChatKit : public WeChatKit {
public:
    struct SentMessage {
        std::string pngBytes;
        WeChatScene scene;
    };

    void setWeChatInstalled(bool installed) { installed_ = installed; }
    void setWeChatApiSupported(bool supported) { apiSupported_ = supported; }

    bool isWeChatInstalled() const override { return installed_; }
    bool isWeChatApiSupported() const override { return apiSupported_; }

    const std::vector<SentMessage>& sentMessages() const { return sent_; }

protected:
    bool deliver(std::string pngBytes, WeChatScene scene) override;

private:
    bool installed_ = true;
    bool apiSupported_ = true;
    std::vector<SentMessage> sent_;
};

}  // namespace kits
