#include "platform/ui/Utf16.h"

#include <unicode/unistr.h>

namespace ui {

namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

std::optional<std::string> replacingUtf16Range(std::string_view text, TextRange range,
                                               std::string_view replacement) {
    auto units = fromUtf8(text);
    const auto length = static_cast<std::size_t>(units.length());
    if (range.location > length || range.length > length - range.location) return std::nullopt;
    units.replace(static_cast<int32_t>(range.location), static_cast<int32_t>(range.length),
                  fromUtf8(replacement));
    std::string result;
    units.toUTF8String(result);
    return result;
}

}  // namespace ui
