#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A case's words as a GoogleTest parameter name, which allows letters and digits only: every
// word begins with a capital and the rest goes ("bytes that are not UTF-8" ->
// "BytesThatAreNotUTF8").
std::string caseName(std::string_view words);

}  // namespace testing_support
