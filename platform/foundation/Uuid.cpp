#include "platform/foundation/Uuid.h"

#include <openssl/rand.h>

#include <random>

#include "platform/foundation/Log.h"

namespace ns {

namespace {

Uuid::Bytes randomBytes() {
    Uuid::Bytes bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // OpenSSL could not seed itself; the kernel's source still gives unique values.
        log("uuid: OpenSSL random source failed, using the system's");
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
    }
    return bytes;
}

Uuid::Source& currentSource() {
    static Uuid::Source source;
    return source;
}

}  // namespace

std::string Uuid::newString() {
    const Source& source = currentSource();
    return format(source ? source() : randomBytes());
}

std::string Uuid::format(Bytes bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

Uuid::ScopedSource::ScopedSource(Source source) : previous_(std::move(currentSource())) {
    currentSource() = std::move(source);
}

Uuid::ScopedSource::~ScopedSource() {
    currentSource() = std::move(previous_);
}

}  // namespace ns
