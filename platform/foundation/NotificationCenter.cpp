/*
 * Keeps observers in registration order and calls the matching ones synchronously when something
 * is posted. Each registration returns a token that removes it by id. Tokens hold a weak pointer
 * to a shared cell with the center's address, so a token that outlives its center finds the cell
 * gone and does nothing.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace ns {

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        center_ = std::move(other.center_);
        // Zeroing the source's id keeps its destructor from removing the observer this token now
        // owns.
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ObserverToken::reset() {
    if (id_ == 0) return;
    if (auto center = center_.lock()) (*center)->remove(id_);
    id_ = 0;
}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter() : self_(std::make_shared<NotificationCenter*>(this)) {}

NotificationCenter::~NotificationCenter() = default;

ObserverToken NotificationCenter::addObserver(std::string name, const void* sender,
                                              Handler handler) {
    // Ids start at 1 and only grow, so 0 can mark an inactive token.
    const auto id = nextId_++;
    observers_.push_back(
        {id, std::move(name), sender, std::make_shared<Handler>(std::move(handler))});
    return ObserverToken(self_, id);
}

void NotificationCenter::post(const Notification& notification) {
    // Observers may come and go while one is called; only those still registered hear it.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>> matching;
    for (const auto& observer : observers_) {
        if (observer.name == notification.name &&
            (!observer.sender || observer.sender == notification.sender)) {
            matching.emplace_back(observer.id, observer.handler);
        }
    }
    for (const auto& [id, handler] : matching) {
        const bool stillRegistered = std::any_of(observers_.begin(), observers_.end(),
                                                 [id = id](const Observer& o) { return o.id == id; });
        if (stillRegistered) (*handler)(notification);
    }
}

void NotificationCenter::post(std::string name, std::any object, nlohmann::json userInfo,
                              const void* sender) {
    post(Notification{std::move(name), std::move(object), std::move(userInfo), sender});
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(observers_.begin(), observers_.end(),
                         [&](const Observer& o) { return o.name == name; });
}

void NotificationCenter::remove(std::uint64_t id) {
    std::erase_if(observers_, [id](const Observer& o) { return o.id == id; });
}

}  // namespace ns
