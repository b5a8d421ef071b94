#pragma once

#include <memory>

namespace ns {

// A token that work for later can be bound to, for an object that does not live in a
// shared_ptr of its own: blocks and timers bound to it run only while it exists. Main thread.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const void> weak() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

}  // namespace ns
