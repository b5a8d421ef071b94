#pragma once

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "tests/support/PngFile.h"
#include "tests/support/TemporaryFolder.h"

// A bundle of payment pictures whose pixel sizes the frame tables are worked out from; the
// three state pictures differ so each lands in another row of the tablet plate's rule. The
// main bundle points here while the object lives.
class PayPictureBundle {
public:
    PayPictureBundle() : previousRoot_(ns::Bundle::main().root()) {
        const auto root = folder_.path() / "ZE_PayImg.bundle";
        testing_support::writePng(root / "state/paySuccess.png", 140, 140);  // 70 x 70 points
        testing_support::writePng(root / "state/payFailed.png", 180, 170);   // 90 x 85
        testing_support::writePng(root / "state/notFind.png", 240, 220);     // 120 x 110
        testing_support::writePng(root / "ipad/ipadz10.png", 800, 2);
        testing_support::writePng(root / "ipad/ipad10.png", 863, 695);
        testing_support::writePng(root / "ipad/ipad_statebg.png", 883, 538);
        testing_support::writePng(root / "close_webviewBtn.png", 56, 56);
        testing_support::writePng(root / "waitedPaySuccess.png", 252, 94);
        testing_support::writePng(root / "waitedPayFailed.png", 252, 94);
        ns::Bundle::main().setRoot(folder_.path());
    }
    ~PayPictureBundle() { ns::Bundle::main().setRoot(previousRoot_); }
    PayPictureBundle(const PayPictureBundle&) = delete;
    PayPictureBundle& operator=(const PayPictureBundle&) = delete;

private:
    testing_support::TemporaryFolder folder_;
    std::filesystem::path previousRoot_;
};
