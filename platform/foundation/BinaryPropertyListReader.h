#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/PropertyListLimits.h"
#include "platform/foundation/PropertyListTree.h"

namespace ns {

// The binary property-list format ("bplist00"): objects at offsets listed in a table,
// containers referring to objects by index, and a trailer giving the sizes of offsets and
// references, the object count, the top object and where the table starts. Every offset,
// count, reference and size is checked against the bytes before it is used. Containers are
// walked with a stack of our own, never deeper than PropertyList::kMaxDepth, and each is opened
// once at most; every value and text is counted against PropertyList's limits at each reference
// to it, so the work stays linear in the size of the file and in those limits.
class BinaryPropertyListReader {
public:
    static bool recognizes(std::string_view bytes);
    // Nothing (logged) when the bytes are no binary list or hold what PropertyList refuses.
    static std::optional<nlohmann::json> read(std::string_view bytes);

private:
    struct Object {
        unsigned char type = 0;  // the marker's high half
        unsigned char info = 0;  // its low half
        std::uint64_t count = 0;
        std::string_view payload;
    };
    struct Frame {
        nlohmann::json* container;
        std::uint64_t object;
        std::string_view references;
        std::uint64_t count;
        std::uint64_t next;
    };
    enum class Visit : std::uint8_t { Unseen, Open, Closed };

    explicit BinaryPropertyListReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<nlohmann::json> readAll();
    bool readTrailer();
    bool readNextMember();
    bool add(std::uint64_t index, const std::optional<std::string>& key);
    bool open(const Object& object, std::uint64_t index, const std::optional<std::string>& key);
    nlohmann::json* insert(nlohmann::json value, const std::optional<std::string>& key);
    std::optional<Object> objectAt(std::uint64_t index);
    bool readCount(Object& object, std::string_view& rest);
    std::optional<std::uint64_t> reference(std::string_view references, std::uint64_t n);
    std::optional<std::string> keyAt(std::uint64_t index);
    std::optional<std::string> text(const Object& object);
    // Nothing without a refusal: a date or data, which have no JSON form and are skipped.
    std::optional<nlohmann::json> scalar(const Object& object);
    std::optional<nlohmann::json> integer(std::string_view payload);
    bool refuse(const char* why);

    std::string_view bytes_;
    std::string_view objects_;
    std::string_view table_;
    std::size_t offsetSize_ = 0;
    std::size_t referenceSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::vector<Visit> visits_;
    std::vector<Frame> stack_;
    PropertyListTree tree_;
    PropertyListLimits limits_;
    const char* refusal_ = nullptr;
};

}  // namespace ns
