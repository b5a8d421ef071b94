#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ns {

// Plain lines to standard error, no levels. Control characters in the line are written as
// escapes ("\n", "\x1b", "\u0085"), so every call is exactly one line whatever values it
// carries. Never pass a key, a password, a token or an envelope's plain text. Main thread only.
void log(std::string_view line);

// While one exists, logged lines are collected here instead of written (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void log(std::string_view line);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

}  // namespace ns
