#pragma once

#include <dlfcn.h>

#include <optional>
#include <string>

namespace ns {

// A shared library opened when first needed rather than bound before `main`: the table of the
// functions this program calls in it, or why it could not be had.
template <typename Functions>
struct OpenedLibrary {
    std::optional<Functions> functions;
    std::string failure;

    const Functions* get() const { return functions ? &*functions : nullptr; }

    // Points `function` at the library's function `name`; says whether the library has it.
    template <typename FunctionPointer>
    static bool resolve(void* library, const char* name, FunctionPointer& function) {
        function = reinterpret_cast<FunctionPointer>(dlsym(library, name));
        return function != nullptr;
    }
};

}  // namespace ns
