#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/kits/WeChatResponseDelegate.h"

namespace kits {

enum class WeChatScene { Session = 0, Timeline = 1, Favorite = 2 };

// The messaging app's sharing kit. The application registers the identifier the messaging app
// knows it by; the app comes back to the application with URLs whose scheme is that identifier.
// Our return-URL layout (the part after the scheme is ours to define):
//   <identifier>://sendresp/?errcode=<integer>    the answer to a sent message
// Main thread only. A backend answers the two questions about the app and delivers messages.
class WeChatKit {
public:
    virtual ~WeChatKit() = default;

    // False (logged) for an empty identifier; an earlier registration then stays.
    bool registerApp(std::string appId);
    const std::string& appId() const { return appId_; }

    // Whether the URL is one of the kit's own: its scheme is the registered identifier, letter
    // case aside, as schemes go. An own URL that carries an answer hands it to the delegate
    // (when there is one) before this returns; an "errcode" that is missing or not a whole
    // number reads as -1, a failure.
    bool handleOpenURL(std::string_view url, const std::shared_ptr<WeChatResponseDelegate>& delegate);

    virtual bool isWeChatInstalled() const = 0;
    virtual bool isWeChatApiSupported() const = 0;

    // Where the player can get the messaging app.
    std::string installPageUrl() const { return "https://weixin.qq.com/"; }

    // Hands an image message (PNG bytes) to the messaging app for the scene. False (logged)
    // when nothing was handed over: no identifier registered, bytes that are not a PNG, or the
    // app missing or without the sharing interface. Its answer comes back later by URL.
    bool sendImageMessage(std::string pngBytes, WeChatScene scene);

    // The URL by which the messaging app answers a sent message, for backends and tests.
    std::string responseUrl(int errorCode) const;

protected:
    virtual bool deliver(std::string pngBytes, WeChatScene scene) = 0;

private:
    std::string appId_;
};

}  // namespace kits
