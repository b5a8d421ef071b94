/*
 * Reports a tablet when the current device's model name starts with "iPad".
 */
#include "libs/ZEpay/widgets/PayDevice.h"

#include "platform/ui/Device.h"

bool PayDevice::isPad() { return ui::Device::current().model().starts_with("iPad"); }
