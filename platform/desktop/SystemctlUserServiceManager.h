#pragma once

#include "platform/desktop/UserServiceManager.h"

namespace desktop {

// The user service manager through the `systemctl` program, waited for.
class SystemctlUserServiceManager : public UserServiceManager {
public:
    bool systemctl(const std::vector<std::string>& arguments) override;
};

}  // namespace desktop
