#pragma once

// How the payment library's views tell the device class: a tablet is a device whose model
// name begins with "iPad". Each view asks once, when it is created (the notes view when it
// draws). Main thread only.
class PayDevice {
public:
    PayDevice() = delete;

    static bool isPad();
};
