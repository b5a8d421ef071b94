#pragma once

#include <condition_variable>
#include <mutex>

namespace testing_support {

// Where a local server's thread waits with an answer until the test lets it go. Open it before
// the server stops: the server waits for its threads.
class Gate {
public:
    void wait();
    void open();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

}  // namespace testing_support
