#include "platform/foundation/Log.h"

#include <iostream>

namespace ns {

namespace {
LogCapture* activeCapture = nullptr;
}

void log(std::string_view line) {
    if (activeCapture) {
        activeCapture->lines_.emplace_back(line);
        return;
    }
    std::cerr << line << '\n';
}

LogCapture::LogCapture() : previous_(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace ns
