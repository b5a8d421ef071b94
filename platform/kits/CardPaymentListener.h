#pragma once

#include <optional>
#include <string>

namespace kits {

// Told once, on the main thread, how the card network's payment screen ended.
class CardPaymentListener {
public:
    virtual ~CardPaymentListener() = default;

    // The result XML (with the elements "cupsRespCode" and "respDesc"), or nothing when the
    // player left the screen early.
    virtual void cardPaymentDidFinish(const std::optional<std::string>& result) = 0;
};

}  // namespace kits
