#pragma once

namespace kits {

// The messaging app's answer to a sent message: 0 sent, a negative code when it was not.
struct WeChatResponse {
    int errorCode = 0;
};

// Receives the answers that WeChatKit::handleOpenURL finds in the messaging app's return URLs.
class WeChatResponseDelegate {
public:
    virtual ~WeChatResponseDelegate() = default;
    virtual void onResp(const WeChatResponse& response) = 0;
};

}  // namespace kits
