#pragma once

#include <optional>

#include "platform/ui/Geometry.h"

// The payment centre page's geometry: which of four layout cases a page takes (only the device
// class and the page's width decide; its height plays no part) and, per case, the table of
// frames that differ between the cases. The roles read the table as they place their own views;
// the frames common to every case stay with the role that places them. Main thread only.
class BottomViewLayout {
public:
    // Phones and tablets are narrow up to 320 and 768 points wide.
    enum class Case { PhoneNarrow, PhoneWide, PadNarrow, PadWide };

    // Where the method header stands: across or centred under the order summary, or beside it.
    enum class HeaderPlace { Below, Beside };
    // Where the header's caption stands: in line with the order summary's text, or at a fixed
    // place inside the header.
    enum class CaptionPlace { AlignedWithSummary, Fixed };
    // Where the method area stands: centred in the page, or under the header's left edge.
    enum class AreaPlace { Centred, UnderHeader };

    struct Geometry {
        int methodsPerPage;
        const char* summaryPicture;
        std::optional<double> summaryX;  // none: centred in the page
        ui::Size summary;
        double gameTitleY;
        double propTitleGap;
        double payTitleGap;
        HeaderPlace headerPlace;
        std::optional<double> headerWidth;  // none: the page's width
        double headerHeight;
        CaptionPlace captionPlace;
        AreaPlace areaPlace;
        double areaGap;  // from the header's bottom
        ui::Size area;
        double scrollTop;
        double scrollBottom;
    };

    BottomViewLayout() = delete;

    static Case caseFor(bool isPad, double width);
    static const Geometry& geometryFor(Case layoutCase);
    // How many method buttons one method page holds.
    static int methodsPerPage(Case layoutCase);
    static double centred(double outer, double inner) { return (outer - inner) / 2; }
    // The frame `gap` points under the bottom edge of `above`.
    static ui::Rect below(const ui::Rect& above, double x, double gap, ui::Size size) {
        return ui::Rect({x, above.maxY() + gap}, size);
    }
};
