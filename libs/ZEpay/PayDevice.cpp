/*
 * Answers both questions from the current device on each call: the model name's prefix and the
 * system version's first character.
 */
#include "libs/ZEpay/PayDevice.h"

#include <string_view>

#include "platform/foundation/StringValue.h"
#include "platform/ui/Device.h"

bool PayDevice::isPad() {
    return ui::Device::current().model().starts_with("iPad");
}

int PayDevice::systemMajorVersion() {
    const std::string_view version = ui::Device::current().systemVersion();
    return ns::StringValue::intValue(version.substr(0, 1));
}
