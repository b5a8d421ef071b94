/*
 * Keeps running totals of values and of key and string bytes for one list, each checked against
 * PropertyList's limits right after it grows.
 */
#include "platform/foundation/PropertyListLimits.h"

#include "platform/foundation/PropertyList.h"

namespace ns {

const char* PropertyListLimits::countValue() {
    // Incremented before the test, so the 100,001st value is the first one refused.
    if (++values_ > PropertyList::kMaxValues) return "more values than a property list may hold";
    return nullptr;
}

const char* PropertyListLimits::countText(std::string_view text) {
    textBytes_ += text.size();
    if (textBytes_ > PropertyList::kMaxTextBytes) return "more text than a property list may hold";
    return nullptr;
}

const char* PropertyListLimits::admitText(std::string_view text) {
    if (const char* problem = countText(text)) return problem;
    return PropertyList::textProblem(text);
}

}  // namespace ns
