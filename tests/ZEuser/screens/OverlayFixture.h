#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/ZEuser/screens/AccountScreenFixture.h"

namespace screens_testing {

// An account screen test with an application whose window's root controller has a view of the
// size given, reached as the account library reaches it (the application delegate's window),
// and an account server that answers each route ("logout", "GetUserNameListByDevice") with
// the reply the test gave it, "{}" for the others.
class OverlayFixture : public AccountScreenFixture {
protected:
    OverlayFixture() {
        // The server's thread reads the replies; they live as long as its handler.
        server.answer("/index.php", [routes = routes_](const testing_support::RecordedRequest& request) {
            const std::lock_guard lock(routes->mutex);
            const auto route = request.target.substr(request.target.find("r=user/") + 7);
            const auto found = routes->replies.find(route);
            return found == routes->replies.end() ? testing_support::ScriptedReply{.body = "{}"}
                                                  : found->second;
        });
    }

    void answerRoute(const std::string& route, testing_support::ScriptedReply reply) {
        const std::lock_guard lock(routes_->mutex);
        routes_->replies[route] = std::move(reply);
    }

    void openWindow(ui::Size rootSize) {
        auto delegate = std::make_shared<WindowDelegate>();
        delegate->window_ = std::make_shared<ui::Window>(ui::Rect({}, rootSize));
        delegate->window_->setRootViewController(windowRoot);
        ui::Application::shared().launch(delegate);
        delegate->window_->makeKeyAndVisible();
    }

    std::shared_ptr<ui::ViewController> windowRoot = std::make_shared<ui::ViewController>();

private:
    struct WindowDelegate : ui::ApplicationDelegate {
        std::shared_ptr<ui::Window> window() const override { return window_; }
        std::shared_ptr<ui::Window> window_;
    };

    struct Routes {
        std::mutex mutex;
        std::map<std::string, testing_support::ScriptedReply> replies;
    };
    std::shared_ptr<Routes> routes_ = std::make_shared<Routes>();
};

}  // namespace screens_testing
