#pragma once

#include <string>
#include <vector>

#include "platform/kits/AlipayBridge.h"

namespace kits {

// An Alipay bridge for tests: the client app counts as installed until a test says otherwise,
// and every URL it would have opened is kept.
class HeadlessAlipayBridge : public AlipayBridge {
public:
    void setClientAppInstalled(bool installed) { installed_ = installed; }
    const std::vector<std::string>& openedUrls() const { return opened_; }

protected:
    bool openUrl(const std::string& url) override;

private:
    bool installed_ = true;
    std::vector<std::string> opened_;
};

}  // namespace kits
