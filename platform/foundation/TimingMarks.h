#pragma once

#include <string_view>

namespace ns {

// Named moments of the launch, for the bridge benchmark: when DIZUVODOVA_TIMING_MARKS names a
// file, each first mark of a name appends "name milliseconds-since-1970" to it; without the
// variable a mark costs a look at a flag. Nothing is logged. Main thread only.
class TimingMarks {
public:
    static void mark(std::string_view name);
};

}  // namespace ns
