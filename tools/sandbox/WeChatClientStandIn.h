#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What the sandbox's WeChat does with a shared picture: read how the application's kit started
// it (PROGRAM --app-id ID --scene N FILE), name the scene, and make the URL by which it answers.
class WeChatClientStandIn {
public:
    struct Share {
        std::string appId;
        int scene = 0;
        std::filesystem::path picture;
    };
    struct Refusal {
        std::string message;
    };

    static std::variant<Share, Refusal> readArguments(const std::vector<std::string>& arguments);
    // "会话", "朋友圈" or "收藏".
    static std::string sceneName(int scene);
    // The answer: errcode 0 sent, -2 cancelled by the player.
    static std::string responseUrl(const Share& share, bool sent);
};
