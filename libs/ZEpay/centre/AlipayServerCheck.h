#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "libs/ZEpay/ServiceRequestDelegate.h"

// The pay server's check of one Alipay client result ("sdkvd"). The player may have started the
// next order by the time the answer comes, so the check keeps the dialogue token its request
// carried and judges the answer by that token alone. Its code goes to the facade only: whatever
// the page shows then belongs to another order.
//
// Held by the pay client until its request ends. Main thread only.
class AlipayServerCheck : public ServiceRequestDelegate {
public:
    using Report = std::function<void(const nlohmann::json& code)>;

    // What the facade hears when the check could not be made or its answer not read.
    static constexpr const char* kFailed = "2";

    AlipayServerCheck(std::string token, Report report);

    // The answer's code as it holds it; nothing for an answer of another order.
    void resultSuccess(const std::optional<std::string>& text, const std::string& url) override;
    void resultFaile(const net::Error& error, const std::string& url) override;

private:
    std::string token_;
    Report report_;
};
