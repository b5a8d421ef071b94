/*
 * Makes random version-4 UUID text. newString takes sixteen bytes from the source a ScopedSource
 * installed, or else from getrandom, falling back to std::random_device. format then stamps the
 * version and variant bits and writes lower-case hex with dashes. The installed source is one
 * function-local static, so nested ScopedSources must end in reverse order.
 */
#include "platform/foundation/Uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

#include "platform/foundation/Log.h"

namespace ns {

namespace {

// The kernel's own source: sixteen bytes come whole unless a signal breaks in first.
bool kernelRandom(Uuid::Bytes& bytes) {
    ssize_t got = 0;
    do {
        got = getrandom(bytes.data(), bytes.size(), 0);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(bytes.size());
}

Uuid::Bytes randomBytes() {
    Uuid::Bytes bytes{};
    if (!kernelRandom(bytes)) {
        log("uuid: the kernel's random source failed, using the standard library's");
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
    // An empty std::function means no ScopedSource is active.
    return format(source ? source() : randomBytes());
}

std::string Uuid::format(Bytes bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Byte 6's high nibble becomes 4 and byte 8's top bits become 10: 0xFF turns into 0x4F at byte
    // 6 and into 0xBF at byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 groups: 32 digits and four dashes
        // make 36 characters.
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
