#pragma once

// How the payment library's views tell devices and systems apart. Views ask once, when they
// are created, unless they say otherwise. Main thread only.
class PayDevice {
public:
    // A tablet: the device's model name begins with "iPad"; every other device is a phone.
    static bool isPad();
    // The first character of the system version read as an integer: "7.1" gives 7, "6.1"
    // gives 6, and "10.0" gives 1, as the pay server and the views have always read it.
    static int systemMajorVersion();
};
