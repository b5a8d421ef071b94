/*
 * Redirects file descriptor 2 to a file in a private temporary folder for the object's lifetime.
 * The constructor saves the old descriptor with dup and replaces it with dup2, and the destructor
 * puts it back.
 */
#include "tests/support/StandardErrorCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace testing_support {

namespace {

constexpr const char* kFileName = "stderr.txt";

void flushStandardError() {
    std::cerr.flush();
    std::fflush(stderr);
}

}  // namespace

StandardErrorCapture::StandardErrorCapture() {
    const auto file = folder_.path() / kFileName;
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) throw std::runtime_error("cannot open " + file.string());
    // Flushing first keeps output buffered before the capture from landing in the file. In
    // lines(), the flush makes still-buffered text visible to the reader.
    flushStandardError();
    previous_ = ::dup(STDERR_FILENO);
    const bool redirected = previous_ >= 0 && ::dup2(descriptor, STDERR_FILENO) >= 0;
    ::close(descriptor);
    if (!redirected) throw std::runtime_error("cannot redirect standard error");
}

StandardErrorCapture::~StandardErrorCapture() {
    flushStandardError();
    ::dup2(previous_, STDERR_FILENO);
    ::close(previous_);
}

std::vector<std::string> StandardErrorCapture::lines() const {
    flushStandardError();
    std::ifstream file(folder_.path() / kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace testing_support
