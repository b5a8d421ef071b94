#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

namespace testing_support {

// A private session bus, so that the instance a test starts is the one a second process finds.
// Its end gives the process back the session address it had, so a later test in the same
// process does not reach for a bus that is gone.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

private:
    std::optional<std::string> formerAddress_;
    GTestDBus* bus_;
};

}  // namespace testing_support
