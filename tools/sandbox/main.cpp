// The local servers of `make run`: one HTTP server on 127.0.0.1 that answers for the channel's
// update server (and, as they are built, the account and pay servers).
#include <httplib.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/sandbox/UpdateServer.h"

namespace {

struct Options {
    int port = 47810;
    std::string version = "1.0.1";
    std::string installAddress = "https://example.invalid/install/dizuvodova.plist";
};

void printUsage() {
    std::cout << "usage: sandbox-servers [--port N] [--version TEXT] [--install-url URL]\n"
                 "  --version      the version the update server calls current\n"
                 "  --install-url  the install address it hands out\n";
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            options.port = std::atoi(argv[++i]);
        } else if (arg == "--version" && hasValue) {
            options.version = argv[++i];
        } else if (arg == "--install-url" && hasValue) {
            options.installAddress = argv[++i];
        } else {
            return false;
        }
    }
    return options.port > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        printUsage();
        return 2;
    }
    httplib::Server server;
    const UpdateServer updateServer(options.installAddress, options.version);
    updateServer.mount(server);
    std::cerr << "sandbox servers on http://127.0.0.1:" << options.port << '\n';
    if (!server.listen("127.0.0.1", options.port)) {
        std::cerr << "sandbox servers: cannot listen on port " << options.port << '\n';
        return 1;
    }
    return 0;
}
