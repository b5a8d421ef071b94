#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A case's words as a GoogleTest parameter name, which allows letters and digits only: every
// word begins with a capital and the rest goes ("bytes that are not UTF-8" ->
// "BytesThatAreNotUTF8").
std::string caseName(std::string_view words);

// A case of two tables, e.g. a request against a bad answer: "First_Second".
std::string caseName(std::string_view first, std::string_view second);

}  // namespace testing_support
