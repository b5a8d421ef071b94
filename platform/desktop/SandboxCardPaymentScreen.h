#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace desktop {

// The controller of the sandbox card screen: each way out pops the screen and reports once,
// paid ("cupsRespCode" 0000), refused (1001) or nothing (back). Main thread only.
class SandboxCardPaymentScreen : public ui::ViewController {
public:
    using Report = std::function<void(const std::optional<std::string>& result)>;

    static constexpr const char* kPaidResult =
        "<upop><cupsRespCode>0000</cupsRespCode><respDesc>支付成功</respDesc></upop>";
    static constexpr const char* kRefusedResult =
        "<upop><cupsRespCode>1001</cupsRespCode><respDesc>余额不足</respDesc></upop>";

    SandboxCardPaymentScreen(std::string orderXml, Report report);

    void loadView() override;

private:
    void end(const std::optional<std::string>& result);

    std::string orderXml_;
    Report report_;
};

}  // namespace desktop
