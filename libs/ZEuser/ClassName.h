#pragma once

#include <string>
#include <typeinfo>

// A class's name as the account library's log lines write it: demangled, with its namespaces.
class ClassName {
public:
    static std::string of(const std::type_info& type);
};
