#pragma once

#include <string>

namespace httplib {
class Server;
}

// Plays the channel's update server: a POST with "appid=..." is answered with the install
// address, "],[" and the current version, as plain text.
class UpdateServer {
public:
    UpdateServer(std::string installAddress, std::string currentVersion);
    void mount(httplib::Server& server) const;

private:
    std::string installAddress_;
    std::string currentVersion_;
};
