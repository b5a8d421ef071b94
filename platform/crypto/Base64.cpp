/*
 * Encodes and decodes standard Base64 through libcrypto's EVP block functions, which it reaches
 * through CryptoLibrary::get(). Encoding walks the input in slices of whole three-byte groups and
 * appends the text of each slice. Decoding first strips blanks and line breaks, then checks the
 * length and the alphabet itself. It then decodes slices of whole four-character groups and trims
 * the zero bytes that padding produced.
 */
#include "platform/crypto/Base64.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/crypto/CryptoLibrary.h"

namespace crypto {

namespace {

// EVP's block calls take int lengths, so long texts go through in slices of whole groups.
constexpr std::size_t kSliceGroups = 16 * 1024;
// 49152 plain bytes encode to exactly 65536 characters, so only the last slice can carry padding
// and the slices join seamlessly.
constexpr std::size_t kPlainSlice = 3 * kSliceGroups;
constexpr std::size_t kEncodedSlice = 4 * kSliceGroups;

bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isInAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Looks at no more than the last two characters; "QQ==" gives 2, "QQQ=" gives 1.
std::size_t trailingPadding(std::string_view text) {
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    return padding;
}

unsigned char* writable(std::string& text, std::size_t at) {
    return reinterpret_cast<unsigned char*>(text.data() + at);
}

const unsigned char* readable(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    const auto* openssl = CryptoLibrary::get();
    if (!openssl) return {};
    std::string encoded;
    for (std::size_t at = 0; at < bytes.size(); at += kPlainSlice) {
        const auto slice = bytes.substr(at, kPlainSlice);
        const std::size_t start = encoded.size();
        // EVP_EncodeBlock also writes a closing NUL.
        encoded.resize(start + 4 * ((slice.size() + 2) / 3) + 1);
        const int written = openssl->encodeBlock(writable(encoded, start), readable(slice),
                                                 static_cast<int>(slice.size()));
        // The returned count excludes the NUL, so this drops it; a 5-byte slice reserves 4 * ((5 +
        // 2) / 3) + 1 = 9 and keeps 8.
        encoded.resize(start + static_cast<std::size_t>(written));
    }
    return encoded;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return !isSkipped(c); });
    const auto* openssl = CryptoLibrary::get();
    // An empty or all-blank text passes this check (0 % 4 == 0) and decodes to an empty string.
    if (!openssl || compact.size() % 4 != 0) return std::nullopt;
    const std::size_t padding = trailingPadding(compact);
    // Only the final padding is exempt, so "QQ==QQ==" fails here on the '=' in its first group.
    if (!std::all_of(compact.begin(), compact.end() - static_cast<std::ptrdiff_t>(padding),
                     isInAlphabet)) {
        return std::nullopt;
    }

    // EVP_DecodeBlock turns padding into zero bytes, which are cut off at the end.
    std::string decoded;
    for (std::size_t at = 0; at < compact.size(); at += kEncodedSlice) {
        const auto slice = std::string_view(compact).substr(at, kEncodedSlice);
        const std::size_t start = decoded.size();
        decoded.resize(start + slice.size() / 4 * 3);
        if (openssl->decodeBlock(writable(decoded, start), readable(slice),
                                 static_cast<int>(slice.size())) < 0) {
            return std::nullopt;
        }
    }
    // Padding can sit only in the last slice, so trimming the total is enough; "QQ==" decodes to 3
    // bytes and is cut to 1.
    decoded.resize(decoded.size() - padding);
    return decoded;
}

}  // namespace crypto
