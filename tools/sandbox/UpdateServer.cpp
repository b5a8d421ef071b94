/*
 * Adds one POST route that logs the body to standard error and answers any body with the install
 * address and version joined by "],[". For example, "A" and "1.0.1" give "A],[1.0.1".
 */
#include "tools/sandbox/UpdateServer.h"

#include <httplib.h>

#include <iostream>

UpdateServer::UpdateServer(std::string installAddress, std::string currentVersion)
    : installAddress_(std::move(installAddress)), currentVersion_(std::move(currentVersion)) {}

void UpdateServer::mount(httplib::Server& server) const {
    server.Post("/interface/appid2plist.php", [this](const httplib::Request& request,
                                                     httplib::Response& response) {
        std::cerr << "update server: " << request.body << '\n';
        response.set_content(installAddress_ + "],[" + currentVersion_, "text/plain; charset=utf-8");
    });
}
