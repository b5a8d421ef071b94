#pragma once

#include <string>

namespace ui {

// The phone's numbering; screens treat any value but Phone as a tablet where they say so.
enum class UserInterfaceIdiom { Phone = 0, Pad = 1 };

// The device the application runs on, as the screens ask about it. Every value is set by the
// backend at start-up or by a test. Main thread only.
class Device {
public:
    static Device& current();

    UserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    void setUserInterfaceIdiom(UserInterfaceIdiom idiom) { idiom_ = idiom; }
    // "iPhone", "iPad", ...
    const std::string& model() const { return model_; }
    void setModel(std::string model) { model_ = std::move(model); }
    // "7.0", "6.1", "10.0", ...
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
    // The Foundation framework's version number (above 993 from system 7 on).
    double foundationVersionNumber() const { return foundationVersionNumber_; }
    void setFoundationVersionNumber(double number) { foundationVersionNumber_ = number; }

    // A phone ("iPhone") with system 7.0 (test fixtures).
    void reset();

private:
    Device() { reset(); }

    UserInterfaceIdiom idiom_;
    std::string model_;
    std::string systemVersion_;
    double foundationVersionNumber_;
};

}  // namespace ui
