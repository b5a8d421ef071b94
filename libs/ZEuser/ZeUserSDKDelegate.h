#pragma once

#include <string>

// What the account library tells the game about accounts; every operation is optional.
class ZeUserSDKDelegate {
public:
    virtual ~ZeUserSDKDelegate() = default;
    // An account signed in, with its guid and token key.
    virtual void userLogin(const std::string& /*guid*/, const std::string& /*serviceTokenKey*/) {}
    // A trial account was accepted, with its guid and token key.
    virtual void quickGame(const std::string& /*guid*/, const std::string& /*serviceTokenKey*/) {}
    // The account logged out or its sign-in expired; the guid, or "".
    virtual void userLoginOut(const std::string& /*guid*/) {}
};
