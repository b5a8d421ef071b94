#pragma once

#include <string>
#include <vector>

namespace desktop {

// The session's service manager, reached as `systemctl --user` is. Main thread only.
class UserServiceManager {
public:
    virtual ~UserServiceManager() = default;
    // Runs `systemctl --user` with the arguments; whether it succeeded. False also where no
    // user service manager runs (a bare container).
    virtual bool systemctl(const std::vector<std::string>& arguments) = 0;
};

}  // namespace desktop
