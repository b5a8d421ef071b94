#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Known secrets and the forms they travel in: as they stand, percent-escaped (every reserved
// character escaped, or only what a URL must escape) and as the inside of a JSON string. Finds
// any of them in logged lines.
class SecretScan {
public:
    // A secret under a name that says what it is, e.g. "the new password".
    void add(const std::string& name, const std::string& value);

    // One finding per line and secret: "<name> (<form>) in: <line>".
    std::vector<std::string> findings(const std::vector<std::string>& lines) const;

private:
    struct Form {
        std::string name;
        std::string text;
    };
    std::vector<Form> forms_;
};

}  // namespace testing_support
