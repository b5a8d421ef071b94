#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ns {

// A named notification. `sender` is the posting object's identity (observers may listen to one
// sender); `object` carries a payload such as an opened URL; `userInfo` carries named values.
struct Notification {
    std::string name;
    std::any object;
    nlohmann::json userInfo;
    const void* sender = nullptr;
};

class NotificationCenter;

// Registration of one observer; unregisters itself when destroyed or reset.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(std::weak_ptr<NotificationCenter*> center, std::uint64_t id)
        : center_(std::move(center)), id_(id) {}
    ~ObserverToken() { reset(); }
    ObserverToken(ObserverToken&& other) noexcept { *this = std::move(other); }
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    void reset();
    bool isActive() const { return id_ != 0; }

private:
    std::weak_ptr<NotificationCenter*> center_;
    std::uint64_t id_ = 0;
};

// Synchronous delivery, in the order observers registered. Main thread only.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // sender nullptr: from any sender.
    [[nodiscard]] ObserverToken addObserver(std::string name, const void* sender, Handler handler);
    void post(const Notification& notification);
    void post(std::string name, std::any object = {}, nlohmann::json userInfo = nullptr,
              const void* sender = nullptr);
    std::size_t observerCount(const std::string& name) const;

private:
    friend class ObserverToken;
    struct Observer {
        std::uint64_t id;
        std::string name;
        const void* sender;
        std::shared_ptr<Handler> handler;
    };
    void remove(std::uint64_t id);

    std::vector<Observer> observers_;
    std::uint64_t nextId_ = 1;
    std::shared_ptr<NotificationCenter*> self_;
};

}  // namespace ns
