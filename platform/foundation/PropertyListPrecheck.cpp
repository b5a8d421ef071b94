#include "platform/foundation/PropertyListPrecheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace ns {

namespace {

using Finding = PropertyListPrecheck::Finding;
constexpr std::size_t kMaxDepth = PropertyListPrecheck::kMaxDepth;

constexpr std::string_view kBinaryMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;

// Big-endian unsigned integer of 1 to 8 bytes.
std::uint64_t bigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (const char c : bytes) value = (value << 8) | static_cast<unsigned char>(c);
    return value;
}

// One object of the binary format as far as nesting and texts matter.
struct BinaryObject {
    enum class Kind { Other, Container, AsciiText, Utf16Text };
    Kind kind = Kind::Other;
    std::string_view payload;  // the texts' bytes, or the containers' references
};

// The binary format: objects at offsets listed in a table; containers refer to other objects by
// index. A trailer at the end gives the sizes of offsets and references, the object count, the
// top object and where the table starts.
class BinaryLayout {
public:
    static std::optional<BinaryLayout> read(std::string_view bytes) {
        if (!bytes.starts_with(kBinaryMagic) || bytes.size() < kBinaryMagic.size() + kTrailerSize) {
            return std::nullopt;
        }
        BinaryLayout layout;
        const auto trailer = bytes.substr(bytes.size() - kTrailerSize);
        layout.offsetSize_ = static_cast<unsigned char>(trailer[6]);
        layout.referenceSize_ = static_cast<unsigned char>(trailer[7]);
        layout.objectCount_ = bigEndian(trailer.substr(8, 8));
        layout.topObject_ = bigEndian(trailer.substr(16, 8));
        const std::uint64_t tableStart = bigEndian(trailer.substr(24, 8));
        layout.objects_ = bytes.substr(0, bytes.size() - kTrailerSize);
        const std::uint64_t room = layout.objects_.size();
        if (layout.offsetSize_ < 1 || layout.offsetSize_ > 8 || layout.referenceSize_ < 1 ||
            layout.referenceSize_ > 8 || layout.topObject_ >= layout.objectCount_ ||
            tableStart >= room || layout.objectCount_ > (room - tableStart) / layout.offsetSize_) {
            return std::nullopt;
        }
        layout.table_ =
            layout.objects_.substr(tableStart, layout.objectCount_ * layout.offsetSize_);
        return layout;
    }

    std::uint64_t objectCount() const { return objectCount_; }
    std::uint64_t topObject() const { return topObject_; }
    std::size_t referenceSize() const { return referenceSize_; }

    // An index past the table reads as no object; libplist refuses it.
    std::optional<std::uint64_t> reference(std::string_view references, std::size_t n) const {
        const auto index = bigEndian(references.substr(n * referenceSize_, referenceSize_));
        if (index >= objectCount_) return std::nullopt;
        return index;
    }

    BinaryObject object(std::uint64_t index) const {
        const auto offset = bigEndian(table_.substr(index * offsetSize_, offsetSize_));
        if (offset >= objects_.size()) return {};
        std::string_view rest = objects_.substr(offset);
        const auto marker = static_cast<unsigned char>(rest[0]);
        rest.remove_prefix(1);
        const auto count = countOf(marker, rest);
        if (!count) return {};
        switch (marker >> 4) {
            case 0x5:
                return text(BinaryObject::Kind::AsciiText, rest, *count);
            case 0x6:
                return *count <= rest.size() / 2
                           ? text(BinaryObject::Kind::Utf16Text, rest, *count * 2)
                           : BinaryObject{};
            case 0xA:
            case 0xC:
                return references(rest, *count);
            case 0xD:
                return *count <= rest.size() / 2 ? references(rest, *count * 2) : BinaryObject{};
            default:
                return {};
        }
    }

private:
    // A count below 15 sits in the marker; otherwise an integer object follows it.
    static std::optional<std::uint64_t> countOf(unsigned char marker, std::string_view& rest) {
        if ((marker & 0x0F) != 0x0F) return marker & 0x0F;
        if (rest.empty() || (static_cast<unsigned char>(rest[0]) >> 4) != 0x1) return std::nullopt;
        const std::size_t size = std::size_t{1} << (rest[0] & 0x0F);
        if (size > 8 || rest.size() < 1 + size) return std::nullopt;
        const auto count = bigEndian(rest.substr(1, size));
        rest.remove_prefix(1 + size);
        return count;
    }

    static BinaryObject text(BinaryObject::Kind kind, std::string_view rest, std::uint64_t size) {
        if (size > rest.size()) return {};
        return {kind, rest.substr(0, size)};
    }

    BinaryObject references(std::string_view rest, std::uint64_t count) const {
        if (count > rest.size() / referenceSize_) return {};
        return {BinaryObject::Kind::Container, rest.substr(0, count * referenceSize_)};
    }

    std::size_t offsetSize_ = 0;
    std::size_t referenceSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::string_view objects_;
    std::string_view table_;
};

bool holdsZeroUnit(const BinaryObject& object) {
    if (object.kind == BinaryObject::Kind::AsciiText) {
        return object.payload.find('\0') != std::string_view::npos;
    }
    for (std::size_t at = 0; at + 1 < object.payload.size(); at += 2) {
        if (object.payload[at] == '\0' && object.payload[at + 1] == '\0') return true;
    }
    return false;
}

// Depth-first from the top object with an explicit stack. Each object is examined once: its
// height (containers on the longest path down from it) is remembered, so objects shared by many
// containers cost nothing more, and reaching an object that is still on the stack is a loop.
Finding examineBinary(const BinaryLayout& layout) {
    constexpr std::uint16_t kUnseen = 0xFFFF;
    constexpr std::uint16_t kOnStack = 0xFFFE;
    std::vector<std::uint16_t> height(layout.objectCount(), kUnseen);
    struct Frame {
        std::uint64_t index;
        std::string_view references;
        std::size_t next = 0;
        std::uint16_t tallestChild = 0;
    };
    std::vector<Frame> stack;

    // Leaves are done at once; containers go on the stack.
    auto enter = [&](std::uint64_t index) -> Finding {
        const BinaryObject object = layout.object(index);
        if (object.kind != BinaryObject::Kind::Container) {
            height[index] = 0;
            return object.kind != BinaryObject::Kind::Other && holdsZeroUnit(object)
                       ? Finding::ZeroByteInText
                       : Finding::Fit;
        }
        if (stack.size() >= kMaxDepth) return Finding::TooDeep;
        height[index] = kOnStack;
        stack.push_back({index, object.payload});
        return Finding::Fit;
    };

    if (const auto finding = enter(layout.topObject()); finding != Finding::Fit) return finding;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next * layout.referenceSize() >= frame.references.size()) {
            const auto done = static_cast<std::uint16_t>(frame.tallestChild + 1);
            height[frame.index] = done;
            stack.pop_back();
            if (!stack.empty())
                stack.back().tallestChild = std::max(stack.back().tallestChild, done);
            continue;
        }
        const auto child = layout.reference(frame.references, frame.next++);
        if (!child) continue;
        if (height[*child] == kOnStack) return Finding::TooDeep;
        if (height[*child] == kUnseen) {
            if (const auto finding = enter(*child); finding != Finding::Fit) return finding;
            continue;
        }
        if (stack.size() + height[*child] > kMaxDepth) return Finding::TooDeep;
        frame.tallestChild = std::max(frame.tallestChild, height[*child]);
    }
    return Finding::Fit;
}

// Counts open <array> and <dict> tags; "<array/>" opens nothing. Tags inside comments count
// too, which can only refuse an odd file, never let a deep one through.
Finding examineXml(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return Finding::ZeroByteInText;
    std::size_t depth = 0;
    for (auto open = text.find('<'); open != std::string_view::npos;
         open = text.find('<', open + 1)) {
        std::string_view tag = text.substr(open + 1);
        const bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/>"));
        if (name != "array" && name != "dict") continue;
        const auto end = tag.find('>');
        if (closing) {
            if (depth > 0) --depth;
        } else if (end == std::string_view::npos || tag[end - 1] != '/') {
            if (++depth > kMaxDepth) return Finding::TooDeep;
        }
    }
    return Finding::Fit;
}

}  // namespace

PropertyListPrecheck::Finding PropertyListPrecheck::examine(std::string_view bytes) {
    if (bytes.starts_with(kBinaryMagic)) {
        const auto layout = BinaryLayout::read(bytes);
        return layout ? examineBinary(*layout) : Finding::Fit;
    }
    return examineXml(bytes);
}

}  // namespace ns
