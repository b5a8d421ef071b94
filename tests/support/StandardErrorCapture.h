#pragma once

#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace testing_support {

// While one exists, whatever the process writes to its standard error (file descriptor 2, from
// any thread, whatever library writes it) goes to a file of its own instead; lines() reads it
// back. The previous standard error returns when it goes. One at a time.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    std::vector<std::string> lines() const;

private:
    TemporaryFolder folder_;
    int previous_ = -1;
};

}  // namespace testing_support
