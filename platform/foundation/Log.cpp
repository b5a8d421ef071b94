#include "platform/foundation/Log.h"

#include <cstdio>
#include <iostream>

namespace ns {

namespace {

LogCapture* activeCapture = nullptr;

std::string twoHexDigits(unsigned char c) {
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, "%02x", c);
    return buffer;
}

std::string escapedControl(unsigned char c) {
    switch (c) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: return "\\x" + twoHexDigits(c);
    }
}

// C1 controls (U+0080 to U+009F) are C2 80 to C2 9F in UTF-8; some terminals act on them.
bool isC1ControlAt(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xC2 &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

// Lines carry values from outside (page arguments, server texts, file names); escaping their
// control characters keeps one call one line, so no value can write a line of its own.
std::string escaped(std::string_view line) {
    std::string result;
    result.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) {
            result += escapedControl(c);
        } else if (isC1ControlAt(line, i)) {
            result += "\\u00" + twoHexDigits(static_cast<unsigned char>(line[++i]));
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

}  // namespace

void log(std::string_view line) {
    auto text = escaped(line);
    if (activeCapture) {
        activeCapture->lines_.push_back(std::move(text));
        return;
    }
    std::cerr << text << '\n';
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
