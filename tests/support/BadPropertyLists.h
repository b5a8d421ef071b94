#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct BadPropertyList {
    std::string name;
    std::string bytes;  // empty when the file is missing
};

// Property lists that once stopped a launch or loaded what could never be written back, and
// that every reader must refuse: keys holding U+0000 (behind trailers whose offset and
// reference sizes are past 8 bytes, or behind a 16-byte count), keys that are not UTF-8, and
// lists nested from 257 to 200,000 deep in both formats, past counts and sizes of 16 bytes or
// closing tags hidden in comments and CDATA; binary lists whose references share one string (or
// one key, or one integer) thousands of times.
std::vector<BadPropertyList> badPropertyLists();

}  // namespace testing_support
