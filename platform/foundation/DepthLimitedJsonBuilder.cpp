/*
 * Places each parsed value into the innermost open container, which is tracked by pointers into
 * the tree being built.
 */
#include "platform/foundation/DepthLimitedJsonBuilder.h"

#include <utility>

namespace ns {

bool DepthLimitedJsonBuilder::key(std::string& name) {
    member_ = &(*open_.back())[std::move(name)];
    return true;
}

DepthLimitedJsonBuilder::json& DepthLimitedJsonBuilder::place(json value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
        parent.push_back(std::move(value));
        return parent.back();
    }
    *member_ = std::move(value);
    return *member_;
}

bool DepthLimitedJsonBuilder::open(json::value_t type) {
    // With a limit of 2, the outer container opens at size 0 and an inner one at size 1; a third
    // would find size 2 and stops the parse.
    if (open_.size() >= deepestNesting_) return false;
    open_.push_back(&place(json(type)));
    return true;
}

bool DepthLimitedJsonBuilder::close() {
    open_.pop_back();
    return true;
}

}  // namespace ns
