/*
 * Builds the text a one-line field draws and the running offset of every boundary between its
 * characters, so that later caret and tap lookups are only searches. The constructor draws one
 * character per source character, has the shared measurer shape the result once, and stores prefix
 * sums of the advances.
 */
#include "platform/ui/ShownText.h"

#include <unicode/utf8.h>

#include <algorithm>

#include "platform/foundation/Text.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/TextMeasurer.h"

namespace ui {

namespace {

constexpr char32_t kBullet = U'\u2022';
constexpr char32_t kReplacement = U'\uFFFD';

// U8_NEXT decodes one UTF-8 sequence per step, setting character negative on an ill-formed one and
// moving past it, so each source character yields exactly one drawn character.
std::string drawnCharacters(std::string_view text, bool secure) {
    std::string drawn;
    drawn.reserve(text.size());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        if (secure) {
            ns::Text::appendUtf8(drawn, kBullet);
        } else if (character <= 0) {
            ns::Text::appendUtf8(drawn, kReplacement);
        } else if (breaksLine(static_cast<char32_t>(character))) {
            drawn += ' ';
        } else {
            drawn.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        }
    }
    return drawn;
}

}  // namespace

ShownText::ShownText(std::string_view text, bool secure, const Font& font)
    : boundaries_(text),
      shown_(drawnCharacters(text, secure)),
      measurerGeneration_(TextMeasurer::generation()) {
    // Advances are read by character index; where the list is shorter, the missing ones count as
    // zero.
    const auto advances = TextMeasurer::shared().characterAdvances(shown_, font);
    offsets_.reserve(boundaries_.count() + 1);
    offsets_.push_back(0);
    for (std::size_t character = 0; character < boundaries_.count(); ++character) {
        // Never backwards, so that the offsets can be searched.
        const double advance = character < advances.size() ? std::max(0.0, advances[character]) : 0;
        offsets_.push_back(offsets_.back() + advance);
    }
}

std::size_t ShownText::boundaryNearest(double offset) const {
    // The first boundary at or past the offset and the one before it are the two candidates.
    const auto after = std::lower_bound(offsets_.begin(), offsets_.end(), offset);
    // Past the whole text: the last boundary, the text's end.
    if (after == offsets_.end()) return offsets_.size() - 1;
    auto nearest = static_cast<std::size_t>(after - offsets_.begin());
    // Ties go to the later boundary: with offsets 0 and 10 and an offset of 5, 5 is not less than
    // 5, so boundary 1 is returned.
    if (nearest > 0 && offset - offsets_[nearest - 1] < *after - offset) --nearest;
    return nearest;
}

bool ShownText::isCurrent() const {
    return measurerGeneration_ == TextMeasurer::generation();
}

}  // namespace ui
