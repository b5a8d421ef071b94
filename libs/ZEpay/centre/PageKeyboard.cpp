/*
 * Computes scroll offsets for the page while a keyboard is up and after it goes, from values the
 * page reads and passes in. On a pad the offset is the largest one the content allows. On a phone
 * it depends on the orientation and on which card field is being edited.
 */
#include "libs/ZEpay/centre/PageKeyboard.h"

#include <algorithm>
#include <cmath>

#include "libs/ZEpay/centre/PrepaidCardForm.h"

namespace {

// How far above or below the content's end the card fields sit, per field on a phone.
constexpr double kFieldShift = 60;

}  // namespace

std::optional<double> PageKeyboard::offsetWithKeyboard(const Geometry& g) {
    const double largest = g.contentHeight - g.frameHeight;
    if (largest <= 0) return std::nullopt;
    double offset = largest;
    if (!g.isPad) {
        const bool cardNumber = g.fieldTag == PrepaidCardForm::kCardNumberFieldTag;
        const bool cardPassword = g.fieldTag == PrepaidCardForm::kCardPasswordFieldTag;
        if (g.portrait) {
            // Portrait phone with largest 300: the card number field gives 240, the card password
            // field 300, any other field 0.
            offset = cardNumber ? largest - kFieldShift : cardPassword ? largest : 0;
        } else {
            const double toFormEnd = g.broadHeight - g.frameHeight;
            // In landscape the offset is measured from the form's end and then clamped to the
            // range 0 to largest.
            offset = cardNumber ? toFormEnd : cardPassword ? toFormEnd + kFieldShift : 0;
        }
        offset = std::trunc(offset);
    }
    return std::clamp(offset, 0.0, largest);
}

double PageKeyboard::offsetWithoutKeyboard(int broadHeight, double frameHeight) {
    return broadHeight > frameHeight ? broadHeight - frameHeight : 0;
}
