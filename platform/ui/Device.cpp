/*
 * Keeps one shared device, whose values reset to a phone running system 7.0.
 */
#include "platform/ui/Device.h"

namespace ui {

Device& Device::current() {
    static Device device;
    return device;
}

void Device::reset() {
    idiom_ = UserInterfaceIdiom::Phone;
    model_ = "iPhone";
    systemVersion_ = "7.0";
    foundationVersionNumber_ = 1047.20;
}

}  // namespace ui
