#pragma once

#include <cstdint>

// What the saved-accounts list tells the screen that owns its names: pick, or remove, the name
// of a row. Both optional. Main thread only.
class SaveUserInfoDelegate {
public:
    virtual ~SaveUserInfoDelegate() = default;
    virtual void userClickName(std::int32_t) {}
    virtual void userClickDelete(std::int32_t) {}
};
