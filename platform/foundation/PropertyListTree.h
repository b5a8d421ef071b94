#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ns {

// The value a property-list reader builds as it walks the file, one container open at a time.
// Both readers keep a stack of pointers to the open containers; the parents of the innermost one
// are left alone while it is open, so those pointers stay valid.
class PropertyListTree {
public:
    // Puts the value into the open container `parent` (under the key in a dictionary, at the end
    // of an array), or makes it the root when there is none; where the value now lives.
    nlohmann::json* insert(nlohmann::json* parent, nlohmann::json value,
                           const std::optional<std::string>& key);
    // The root, when one was inserted.
    std::optional<nlohmann::json> take();

private:
    nlohmann::json root_;
    bool hasRoot_ = false;
};

}  // namespace ns
