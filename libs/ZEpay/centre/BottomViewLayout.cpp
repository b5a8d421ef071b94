/*
 * Maps a device class and a page width to one of four layout cases, and gives each case a fixed
 * row of frame values from a table indexed by the case's position in the enumeration. caseFor
 * picks the case, geometryFor reads its row, and methodsPerPage reads one column of that row. The
 * table's row order must therefore match the enumeration's order.
 */
#include "libs/ZEpay/centre/BottomViewLayout.h"

namespace {

using Case = BottomViewLayout::Case;
using HeaderPlace = BottomViewLayout::HeaderPlace;
using CaptionPlace = BottomViewLayout::CaptionPlace;
using AreaPlace = BottomViewLayout::AreaPlace;

// Widths up to and including these limits count as narrow, because caseFor tests with a strict
// greater-than. A phone exactly 320 wide is PhoneNarrow; one 321 wide is PhoneWide.
constexpr double kPhoneNarrowMaxWidth = 320;
constexpr double kPadNarrowMaxWidth = 768;

// One row per case, in the order of the enumeration.
const BottomViewLayout::Geometry kGeometry[] = {
    {6,
     "iphone/iphone_infoBackground.png",
     std::nullopt,
     {301, 129},
     27,
     12,
     27,
     HeaderPlace::Below,
     std::nullopt,
     16,
     CaptionPlace::AlignedWithSummary,
     AreaPlace::Centred,
     5,
     {278, 151.5},
     5,
     5},
    {10,
     "iphone/iphone_infoBackground2.png",
     std::nullopt,
     {477, 129},
     27,
     12,
     27,
     HeaderPlace::Below,
     std::nullopt,
     16,
     CaptionPlace::AlignedWithSummary,
     AreaPlace::Centred,
     5,
     {460, 155},
     5,
     5},
    {18,
     "ipad/ipad_infoBackground.png",
     std::nullopt,
     {634.5, 199},
     40,
     13,
     71,
     HeaderPlace::Below,
     613,
     34.5,
     CaptionPlace::Fixed,
     AreaPlace::Centred,
     -2,
     {611.5, 240},
     5,
     5},
    {18,
     "ipad/ipad_infoBackground2.png",
     33,
     {300.5, 218},
     52,
     13,
     76,
     HeaderPlace::Beside,
     613,
     34.5,
     CaptionPlace::Fixed,
     AreaPlace::UnderHeader,
     -2,
     {612, 240},
     15,
     0},
};

}  // namespace

BottomViewLayout::Case BottomViewLayout::caseFor(bool isPad, double width) {
    if (isPad) return width > kPadNarrowMaxWidth ? Case::PadWide : Case::PadNarrow;
    return width > kPhoneNarrowMaxWidth ? Case::PhoneWide : Case::PhoneNarrow;
}

const BottomViewLayout::Geometry& BottomViewLayout::geometryFor(Case layoutCase) {
    // The cast indexes by enumerator position, so PadWide (3) reads the fourth row. A new case
    // needs its row at the same position.
    return kGeometry[static_cast<int>(layoutCase)];
}

int BottomViewLayout::methodsPerPage(Case layoutCase) {
    return geometryFor(layoutCase).methodsPerPage;
}
