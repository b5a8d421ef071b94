#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

// The value a property-list reader builds as it walks the file, one container open at a time.
// Both readers keep a stack of pointers to the open containers; the parents of the innermost one
// are left alone while it is open, so those pointers stay valid.
// The readers count here what they read against PropertyList's limits, at every reference: a
// binary list may refer to one object from any number of places, so a small file may stand for
// gigabytes of text, and a key shared by many members of one dictionary is decoded and compared
// at each of them although the dictionary keeps one.
class PropertyListTree {
public:
    // One more value read, kept or skipped; why the list is now past its limits, or null.
    const char* countValue();
    // A key or string just decoded, counted; why the list may not hold it (past its limits, or a
    // text without a property-list form), or null.
    const char* admitText(std::string_view text);

    // Puts the value into the open container `parent` (under the key in a dictionary, at the end
    // of an array), or makes it the root when there is none; where the value now lives.
    nlohmann::json* insert(nlohmann::json* parent, nlohmann::json value,
                           const std::optional<std::string>& key);
    // The root, when one was inserted.
    std::optional<nlohmann::json> take();

private:
    nlohmann::json root_;
    bool hasRoot_ = false;
    std::size_t values_ = 0;
    std::size_t textBytes_ = 0;
};

}  // namespace ns
