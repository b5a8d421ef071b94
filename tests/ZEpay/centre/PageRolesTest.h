#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/ZEpay/centre/CentrePageTest.h"

namespace testing_support {

// The payment centre page after an order answer: a method list, a dialogue token, the pictures
// of the method buttons and amount cells, and pay settings whose requests the test can open
// as the pay server would.
class PageRolesTest : public CentrePageTest {
protected:
    PageRolesTest();

    // Codes "m0" ... "m18" have pictures as well as "alipaywap", "unionpay" and "szx".
    static nlohmann::json method(const std::string& code,
                                 std::optional<std::string> faceValues = std::nullopt);
    // `count` card methods "m0", "m1", ...
    static nlohmann::json cardMethods(int count);
    // A page on the device and at the size that offers these methods, laid out.
    std::shared_ptr<BottomView> makeOrderPage(const std::string& model, ui::Size size,
                                              const nlohmann::json& methods);
    // A phone page of 320 x 480 with one card method of these face values, chosen.
    std::shared_ptr<BottomView> makeCardPage(const std::string& faceValues,
                                             const std::string& model = "iPhone",
                                             ui::Size size = {320, 480});

    // What the pay server reads from the request: its plain text.
    std::optional<std::string> plainText(const RecordingServiceRequest::Sent& request) const;
    std::optional<std::string> lastPlainText() const;

    static constexpr const char* kToken = "tok1";
};

}  // namespace testing_support
