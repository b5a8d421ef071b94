#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

namespace widgets_testing {

// Records, in order, the notifications of the given names on the default centre, and runs an
// optional reaction for each as an observer would.
class NotificationRecorder {
public:
    explicit NotificationRecorder(const std::vector<std::string>& names,
                                  std::function<void(const std::string&)> reaction = {}) {
        for (const auto& name : names) {
            tokens_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this, reaction](const ns::Notification& notification) {
                    names_.push_back(notification.name);
                    if (reaction) reaction(notification.name);
                }));
        }
    }

    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<ns::ObserverToken> tokens_;
    std::vector<std::string> names_;
};

}  // namespace widgets_testing
