#pragma once

#include <string_view>

// Reading the update server's version texts.
class VersionText {
public:
    // Whether the integer value of the text after the last "." is odd, which marks an update
    // the player may put off. A text without "." counts as 0, so as even.
    static bool isOptionalUpdate(std::string_view version);
};
