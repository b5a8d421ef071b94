#include "libs/common/ParameterString.h"

namespace common {

std::string ParameterString::sorted(const std::map<std::string, std::string>& parameters) {
    std::string joined;
    for (const auto& [key, value] : parameters) {
        if (!joined.empty()) joined += '&';
        joined += key + '=' + value;
    }
    return joined;
}

}  // namespace common
