#pragma once

#include <gio/gio.h>

namespace testing_support {

// A private session bus, so that the instance a test starts is the one a second process finds.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

private:
    GTestDBus* bus_;
};

}  // namespace testing_support
