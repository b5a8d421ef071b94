#pragma once

#include <string>
#include <string_view>

#include "libs/ZEpay/centre/BottomViewLayout.h"
#include "platform/ui/Geometry.h"

class BottomView;

namespace ui {
class View;
}

// The payment centre page's method buttons: one picture button per method of the order answer
// whose picture exists (tagged with the method's index in the answer, so tags may skip numbers),
// placed in rows on sideways pages; a tap starts the method. Held by the page it serves, by
// reference. Main thread only.
class PaymentMethodGrid {
public:
    static constexpr ui::Size kButtonSize{86, 59};
    // The address that answers only while the Alipay client app is installed.
    static constexpr const char* kAlipayClientProbe = "safepay://alipayclient/";

    struct Placement {
        int perRow;
        double gapX;
        double gapY;
    };
    static const Placement& placementFor(BottomViewLayout::Case layoutCase);
    // The button's origin at position `index` of its page.
    static ui::Point buttonOrigin(BottomViewLayout::Case layoutCase, int index);
    // "ZE_PayImg.bundle/paymentType/<code in lower case>.png".
    static std::string pictureName(std::string_view code);

    explicit PaymentMethodGrid(BottomView& page) : page_(page) {}

    // Makes the buttons for the page's method list; the next layout pass places them.
    void initializePayment();
    // Rebuilds the method pages in the method scroll view from the buttons.
    void setPayMentTypeView();
    // The player tapped a method button: Alipay and the card network send their method request,
    // a prepaid card opens the card form.
    void clickPayment(const ui::View& button);
    // The method pages came to rest: the page control follows.
    void initShow();

private:
    void markChosenButton();

    BottomView& page_;
};
