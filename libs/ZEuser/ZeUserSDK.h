#pragma once

#include <memory>

#include "libs/ZEuser/ZeUserSDKDelegate.h"

// The account library's one entry for the game: it shows the account overlay and reports
// account results to its delegate, which it does not own. Created on first use and kept for
// the process. Main thread only.
class ZeUserSDK {
public:
    static std::shared_ptr<ZeUserSDK> instance();

    // Opens the overlay: sign-in when no account is signed in, the account menu otherwise.
    void showLoginView();

    void setZeUserSDKDelegate(std::weak_ptr<ZeUserSDKDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<ZeUserSDKDelegate> zeUserSDKDelegate() const { return delegate_.lock(); }

private:
    std::weak_ptr<ZeUserSDKDelegate> delegate_;
};
