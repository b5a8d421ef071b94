#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kits/CardPaymentPlugin.h"

namespace kits {

// A card plug-in for tests: each payment gets a plain screen, the orders are kept, and the test
// reports the result as the card network's screen would.
class HeadlessCardPaymentPlugin : public CardPaymentPlugin {
public:
    struct Started {
        int mode;
        std::string orderXml;
        std::shared_ptr<ui::ViewController> screen;
    };

    const std::vector<Started>& started() const { return started_; }
    // Ends the latest payment with this result (nothing: the player left early).
    void report(const std::optional<std::string>& result) { finish(result); }

protected:
    std::shared_ptr<ui::ViewController> makeScreen(int mode, const std::string& orderXml) override;

private:
    std::vector<Started> started_;
};

}  // namespace kits
