#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace ns {

// Random (version 4) UUIDs as lower-case text with dashes, 36 characters. The 16 random bytes
// come from OpenSSL; tests replace the source with a ScopedSource.
class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;
    using Source = std::function<Bytes()>;

    static std::string newString();
    // The text of the bytes with the version (4) and variant (10xx) bits set.
    static std::string format(Bytes bytes);

    // Replaces the random source while it exists.
    class ScopedSource {
    public:
        explicit ScopedSource(Source source);
        ~ScopedSource();
        ScopedSource(const ScopedSource&) = delete;
        ScopedSource& operator=(const ScopedSource&) = delete;

    private:
        Source previous_;
    };
};

}  // namespace ns
