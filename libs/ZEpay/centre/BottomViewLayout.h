#pragma once

class BottomView;

// Places the payment centre page's fixed subviews for the device class and the page's width,
// sets the method pages' count, current page and offset, has the method grid and the card form
// re-place their cells, and sizes the scrolling page (keeping the height in `broadHeight` for
// the keyboard handling). Only the device class and the width choose the geometry; the
// page's height plays no part. Held by the page it places, by reference. Main thread only.
class BottomViewLayout {
public:
    // Phones and tablets are narrow up to 320 and 768 points wide.
    enum class Case { PhoneNarrow, PhoneWide, PadNarrow, PadWide };

    static Case caseFor(bool isPad, double width);
    // How many method buttons one method page holds.
    static int methodsPerPage(Case layoutCase);

    explicit BottomViewLayout(BottomView& page) : page_(page) {}

    // The platform's pass: nothing while the scrolling page already has the page's width.
    void layoutIfWidthChanged();
    // The forced pass: everything, whatever the widths.
    void layoutSubviews2();
    // The amount title and the amount area with one row of amounts; closes an opened grid.
    void placeMoneyArea(Case layoutCase);

private:
    void placeOrderSummary(Case layoutCase);
    void placePayTypeArea(Case layoutCase);
    void placeCardForm();
    void setMethodPages(Case layoutCase);
    void setContentHeight();

    BottomView& page_;
};
