#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListLimits.h"

namespace ns {

// Writes JSON values as property lists through libplist, which is handed only values checked
// here first: every key and string has a property-list form, containers nest no deeper than
// PropertyList::kMaxDepth, and the values and text stay within PropertyList's limits, counted as
// the readers count them. So whatever is written here is read back whole.
class PropertyListWriter {
public:
    // The list's bytes, or why the value was refused (logged).
    static PropertyList::Serialized write(const nlohmann::json& value, PropertyList::Format format);

private:
    struct PlistFree {
        void operator()(void* node) const;
    };
    using PlistPtr = std::unique_ptr<void, PlistFree>;

    // Walks the whole value: a part without a property-list form stops the walk; passing the
    // limits does not, so that a value refused for its size is known to have a form.
    void check(const nlohmann::json& value, std::size_t depth);
    // Whether a container opened at `depth` nests within PropertyList::kMaxDepth.
    bool opensWithin(std::size_t depth);
    void checkText(std::string_view text);
    void noteLimit(const char* problem);
    static PlistPtr build(const nlohmann::json& value);
    static PropertyList::Serialized bytesOf(void* root, PropertyList::Format format);

    PropertyListLimits limits_;
    const char* formProblem_ = nullptr;
    const char* limitProblem_ = nullptr;
};

}  // namespace ns
