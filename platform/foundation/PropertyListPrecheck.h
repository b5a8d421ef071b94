#pragma once

#include <cstddef>
#include <string_view>

namespace ns {

// What libplist must never be handed. Its binary reader recurses once per nesting level, so a
// deep file overflows the stack before any of our code runs; and a key holding a zero byte
// trips an assertion in its key accessor. Both are found here on the raw bytes, before libplist
// reads them: the binary object graph is walked without recursion from the top object (keys
// and strings are read with their lengths), an XML text is scanned for its container tags and
// must hold no zero byte at all.
class PropertyListPrecheck {
public:
    static constexpr std::size_t kMaxDepth = 256;

    enum class Finding {
        Fit,
        TooDeep,         // containers nested deeper than kMaxDepth, or a loop of references
        ZeroByteInText,  // a key or string holds U+0000
    };

    // Bytes whose structure cannot be read here come out Fit: libplist refuses them itself.
    static Finding examine(std::string_view bytes);
};

}  // namespace ns
