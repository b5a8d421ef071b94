#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/NotificationCenter.h"

class BottomView;

// The payment centre page under the keyboard: while a keyboard is up the scrolling page grows
// by the keyboard's height and scrolls the card field being edited into view, and a tap on it
// drops the keyboard; when the keyboard goes, the page shrinks back. Every keyboard of the
// application counts, whether or not the page is shown. Held by the page it serves, by
// reference. Main thread only.
class PageKeyboard {
public:
    // What the scroll depends on, read from the page.
    struct Geometry {
        bool isPad = false;
        bool portrait = false;
        int fieldTag = 0;
        double contentHeight = 0;  // with the keyboard's height added
        double frameHeight = 0;
        int broadHeight = 0;
    };
    // The offset that shows the edited field; nothing when the content fits the frame. Kept
    // between 0 and the largest offset the content allows.
    static std::optional<double> offsetWithKeyboard(const Geometry& geometry);
    static double offsetWithoutKeyboard(int broadHeight, double frameHeight);

    explicit PageKeyboard(BottomView& page) : page_(page) {}

    // Starts observing the keyboard's notices; the page's weak pointer guards each one.
    void observe(const std::weak_ptr<BottomView>& page);

    void keyboardWillShow(const ns::Notification& notification);
    void keyboardWillHide(const ns::Notification& notification);

private:
    BottomView& page_;
    ns::ObserverToken willShow_;
    ns::ObserverToken willHide_;
};
