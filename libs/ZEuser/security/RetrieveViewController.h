#pragma once

#include <memory>

#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/security/FindPwdViewController.h"
#include "libs/ZEuser/security/FindUserNameViewController.h"
#include "libs/ZEuser/security/RetrieveView.h"
#include "platform/ui/ViewController.h"

// The recovery hub: its two entries prepare the user-name or the password recovery screen and
// push it on the hub's own stack, 20 points left of and 40 points smaller than the root view of
// the application's window. The hub owns both recovery screens for its whole life, so what they
// hold between visits (a typed number, a running countdown) is this hub's. Sends no request of
// its own. Main thread only.
class RetrieveViewController : public ui::ViewController {
public:
    RetrieveViewController();
    ~RetrieveViewController() override;

    const std::shared_ptr<RetrieveView>& retrieveView() const { return view_; }
    const std::shared_ptr<FindUserNameViewController>& findNameVc() const { return findNameVc_; }
    const std::shared_ptr<FindPwdViewController>& findPwdVc() const { return findPwdVc_; }

    // The transport of both recovery screens; the process's one unless a test gives its own.
    void setRequestSender(const std::shared_ptr<ServiceUserRequest>& sender);

    // The entries' actions.
    void findPwd();
    void findName();

    // Where a screen the hub pushes lies: (-20, 0, width - 40, height - 40) of the frame of the
    // window's root view; empty without a window or root controller.
    static std::optional<ui::Rect> pushedFrame();

private:
    template <typename Screen>
    void open(const std::shared_ptr<Screen>& screen);

    std::shared_ptr<RetrieveView> view_;
    std::shared_ptr<FindUserNameViewController> findNameVc_;
    std::shared_ptr<FindPwdViewController> findPwdVc_;
};
