#pragma once

#include <string>

// The installation's GUID: a lower-case UUID text with dashes, kept in the user defaults under
// "GUID". Main thread only.
class InstallationGuid {
public:
    // A new UUID's text, lower case with dashes (36 characters).
    static std::string newGuidString();
    // The stored GUID; created and stored the first time it is asked for.
    static std::string read();
};
