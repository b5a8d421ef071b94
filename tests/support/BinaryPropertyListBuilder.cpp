/*
 * Builds a binary property list by hand: each method appends one encoded object and answers its
 * position, which containers then use as a 4-byte reference, even to an object added later.
 * bytes() lays the objects out in that order after the header, builds the table of their offsets
 * and ends with the trailer.
 */
#include "tests/support/BinaryPropertyListBuilder.h"

namespace testing_support {

namespace {

// Low 32 bits of n, most significant byte first: 0x01020304 gives the bytes 01 02 03 04.
std::string bigEndian32(std::uint64_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

}  // namespace

BinaryPropertyListBuilder::Index BinaryPropertyListBuilder::string(std::string_view ascii) {
    return add(marker(0x5, ascii.size()) + std::string(ascii));
}

BinaryPropertyListBuilder::Index BinaryPropertyListBuilder::integer(std::uint8_t value) {
    return add(std::string{'\x10', static_cast<char>(value)});
}

BinaryPropertyListBuilder::Index BinaryPropertyListBuilder::date() {
    return add("\x33" + std::string(8, '\0'));
}

BinaryPropertyListBuilder::Index BinaryPropertyListBuilder::array(
    const std::vector<Index>& members) {
    std::string object = marker(0xA, members.size());
    for (const Index member : members) object += bigEndian32(member);
    return add(std::move(object));
}

BinaryPropertyListBuilder::Index BinaryPropertyListBuilder::dictionary(
    const std::vector<std::pair<Index, Index>>& members) {
    std::string object = marker(0xD, members.size());
    // Every key reference comes first, then every value reference in the same order.
    for (const auto& member : members) object += bigEndian32(member.first);
    for (const auto& member : members) object += bigEndian32(member.second);
    return add(std::move(object));
}

std::string BinaryPropertyListBuilder::bytes(Index top) const {
    std::string bytes = "bplist00";
    std::string offsets;
    for (const auto& object : objects_) {
        // Offsets count from the start of the file, so the first object sits at 8, just after the
        // eight-byte header.
        offsets += bigEndian32(bytes.size());
        bytes += object;
    }
    const std::uint64_t tableStart = bytes.size();
    bytes += offsets;
    // Trailer: six zero bytes, then the offset size and the reference size, both 4.
    bytes += std::string(6, '\0') + "\x04\x04";
    for (const std::uint64_t field :
         {std::uint64_t{objects_.size()}, std::uint64_t{top}, tableStart}) {
        // Object count, top object and table start, each as an 8-byte big-endian number whose high
        // half is zero.
        bytes += std::string(4, '\0') + bigEndian32(field);
    }
    return bytes;
}

BinaryPropertyListBuilder::Index BinaryPropertyListBuilder::add(std::string object) {
    objects_.push_back(std::move(object));
    // The position equals the object's entry in the offset table that bytes() writes, since both
    // follow the order of objects_.
    return static_cast<Index>(objects_.size() - 1);
}

// A count below 15 sits in the marker; a larger one follows it as a 4-byte integer.
std::string BinaryPropertyListBuilder::marker(unsigned char type, std::size_t count) {
    const auto high = static_cast<char>(type << 4);
    if (count < 15) return std::string(1, static_cast<char>(high | static_cast<char>(count)));
    return std::string{static_cast<char>(high | '\x0F'), '\x12'} + bigEndian32(count);
}

}  // namespace testing_support
