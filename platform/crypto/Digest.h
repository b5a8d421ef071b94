#pragma once

#include <string>
#include <string_view>

// Digests of raw bytes. Should OpenSSL refuse a digest, the answer is empty and one line is
// logged. Main thread only (failures are logged).
namespace crypto {

// MD5 as 32 upper-case hexadecimal digits.
std::string md5Hex(std::string_view data);

// SHA-1 as its 20 raw bytes.
std::string sha1(std::string_view data);

}  // namespace crypto
