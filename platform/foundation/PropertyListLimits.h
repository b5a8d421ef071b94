#pragma once

#include <cstddef>
#include <string_view>

namespace ns {

// Counts a property list against PropertyList's limits as it is read or written, at every
// reference: a binary list may refer to one object from any number of places, so a small file
// may stand for gigabytes of text, and a key shared by many members of one dictionary is decoded
// and compared at each of them although the dictionary keeps one. The writer counts the same
// way, so whatever it writes is read back.
class PropertyListLimits {
public:
    // One more value (a container or the root included, kept or skipped); why the list is now
    // past the limits, or null.
    const char* countValue();
    // One more key or string of these bytes; why the list is now past the limits, or null.
    const char* countText(std::string_view text);
    // A key or string just decoded, counted; why the list may not hold it (past the limits, or a
    // text without a property-list form), or null.
    const char* admitText(std::string_view text);

private:
    std::size_t values_ = 0;
    std::size_t textBytes_ = 0;
};

}  // namespace ns
