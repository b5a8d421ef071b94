#pragma once

#include <cstdint>

// What a saved-accounts row tells its list: the row the cell shows now was tapped, or its
// "清除" was. Both optional. Main thread only.
class UserNameListDelegate {
public:
    virtual ~UserNameListDelegate() = default;
    virtual void userClickName(std::int32_t) {}
    virtual void userClickDelete(std::int32_t) {}
};
