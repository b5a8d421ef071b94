#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Another program started and left to run on its own (a stand-in app, the game itself).
class DetachedProcess {
public:
    // The program and its arguments; false (logged as "<what> did not start") when it could not
    // be started.
    static bool start(const std::vector<std::string>& command, std::string_view what);
};

}  // namespace desktop
