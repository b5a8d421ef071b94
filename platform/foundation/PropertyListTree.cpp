#include "platform/foundation/PropertyListTree.h"

#include "platform/foundation/PropertyList.h"

namespace ns {

const char* PropertyListTree::countValue() {
    if (++values_ > PropertyList::kMaxValues) return "more values than a property list may hold";
    return nullptr;
}

const char* PropertyListTree::admitText(std::string_view text) {
    textBytes_ += text.size();
    if (textBytes_ > PropertyList::kMaxTextBytes) return "more text than a property list may hold";
    return PropertyList::textProblem(text);
}

nlohmann::json* PropertyListTree::insert(nlohmann::json* parent, nlohmann::json value,
                                         const std::optional<std::string>& key) {
    if (!parent) {
        root_ = std::move(value);
        hasRoot_ = true;
        return &root_;
    }
    if (key) return &((*parent)[*key] = std::move(value));
    parent->push_back(std::move(value));
    return &parent->back();
}

std::optional<nlohmann::json> PropertyListTree::take() {
    if (!hasRoot_) return std::nullopt;
    return std::move(root_);
}

}  // namespace ns
