#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// A binary property list written object by object, each container naming its members by index,
// so that any number of references may point at one object (or at objects added later): lists
// that no writer of values makes. Offsets and references are 4 bytes.
class BinaryPropertyListBuilder {
public:
    using Index = std::uint32_t;

    Index string(std::string_view ascii);
    Index integer(std::uint8_t value);
    Index date();
    Index array(const std::vector<Index>& members);
    Index dictionary(const std::vector<std::pair<Index, Index>>& members);
    // The list with `top` as its value.
    std::string bytes(Index top) const;

private:
    Index add(std::string object);
    static std::string marker(unsigned char type, std::size_t count);

    std::vector<std::string> objects_;
};

}  // namespace testing_support
