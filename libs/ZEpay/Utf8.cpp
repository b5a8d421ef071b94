/*
 * Walks the bytes one code point at a time with ICU's U8_NEXT, which yields a negative value at
 * the first ill-formed sequence.
 */
#include "libs/ZEpay/Utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

bool isValidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::int32_t offset = 0;
    while (offset < length) {
        UChar32 codePoint;
        U8_NEXT(data, offset, length, codePoint);
        if (codePoint < 0) return false;
    }
    return true;
}
