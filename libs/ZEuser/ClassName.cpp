/*
 * Demangles a type's name through the C++ ABI and falls back to the raw name.
 */
#include "libs/ZEuser/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string ClassName::of(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result is released with std::free.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}
