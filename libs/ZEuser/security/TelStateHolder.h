#pragma once

#include <string>

// A controller at the root of an account stack that shows the phone entry's title (the account
// menu). The phone-bound success screen retitles that entry only when the root is one.
class TelStateHolder {
public:
    virtual ~TelStateHolder() = default;

    virtual void setTelState(const std::string& title) = 0;
};
