/*
 * Reads the number after the last dot: "2.5" is optional, while "2.6" and "26" are not.
 */
#include "app/VersionText.h"

#include "platform/foundation/StringValue.h"

bool VersionText::isOptionalUpdate(std::string_view version) {
    const auto dot = version.rfind('.');
    if (dot == std::string_view::npos) return false;
    return ns::StringValue::intValue(version.substr(dot + 1)) % 2 != 0;
}
