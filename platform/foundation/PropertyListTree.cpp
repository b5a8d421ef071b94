/*
 * Places each value a reader decodes into its parent container, or makes it the root, and hands
 * the finished root back.
 */
#include "platform/foundation/PropertyListTree.h"

namespace ns {

nlohmann::json* PropertyListTree::insert(nlohmann::json* parent, nlohmann::json value,
                                         const std::optional<std::string>& key) {
    if (!parent) {
        root_ = std::move(value);
        hasRoot_ = true;
        return &root_;
    }
    // A repeated key replaces the earlier member's value.
    if (key) return &((*parent)[*key] = std::move(value));
    parent->push_back(std::move(value));
    return &parent->back();
}

std::optional<nlohmann::json> PropertyListTree::take() {
    if (!hasRoot_) return std::nullopt;
    return std::move(root_);
}

}  // namespace ns
