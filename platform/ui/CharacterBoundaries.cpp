/*
 * Walks a UTF-8 text once with ICU's U8_NEXT, recording each boundary's byte offset and UTF-16
 * offset.
 */
#include "platform/ui/CharacterBoundaries.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace ui {

CharacterBoundaries::CharacterBoundaries(std::string_view text) : utf8_{0}, utf16_{0} {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        utf8_.push_back(static_cast<std::size_t>(at));
        // Code points above 0xFFFF take a surrogate pair.
        utf16_.push_back(utf16_.back() + (character > 0xFFFF ? 2 : 1));
    }
}

std::size_t CharacterBoundaries::atOrBeforeUtf16Offset(std::size_t units) const {
    // With offsets 0, 1 and 3, a request for units 2 gives boundary 1, the one before the middle
    // of the pair.
    const auto after = std::upper_bound(utf16_.begin(), utf16_.end(), units);
    return static_cast<std::size_t>(after - utf16_.begin()) - 1;
}

}  // namespace ui
