/*
 * Generates a lower-case UUID the first time it is asked for and stores it under "GUID" in the
 * user defaults, so every later read returns that same stored text.
 */
#include "app/InstallationGuid.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"

namespace {
constexpr const char* kGuidKey = "GUID";
}

std::string InstallationGuid::newGuidString() { return ns::Text::lowercased(ns::Uuid::newString()); }

std::string InstallationGuid::read() {
    auto& defaults = ns::UserDefaults::standard();
    if (auto stored = defaults.stringForKey(kGuidKey)) return *stored;
    auto guid = newGuidString();
    defaults.setString(guid, kGuidKey);
    return guid;
}
