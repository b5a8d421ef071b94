/*
 * Turns binary property list bytes into a JSON tree. The trailer gives the sizes and the offset
 * table. Objects are then walked with an explicit stack of open containers rather than by
 * recursion: each step adds one member or closes the innermost container. A per-object visit state
 * refuses a container inside itself or listed twice, and limits_ bounds the number of values and
 * the text taken in. The first refusal's reason is kept, and read logs it.
 */
#include "platform/foundation/BinaryPropertyListReader.h"

#include <bit>
#include <limits>

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"

namespace ns {

namespace {

using json = nlohmann::json;

// recognizes accepts any "bplist" start; readTrailer refuses anything not starting with this whole
// marker.
constexpr std::string_view kMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;

// Marker types (the high half of an object's first byte).
constexpr unsigned char kSimple = 0x0;
constexpr unsigned char kInteger = 0x1;
constexpr unsigned char kReal = 0x2;
constexpr unsigned char kDate = 0x3;
constexpr unsigned char kData = 0x4;
constexpr unsigned char kAsciiText = 0x5;
constexpr unsigned char kUtf16Text = 0x6;
constexpr unsigned char kUid = 0x8;
constexpr unsigned char kArray = 0xA;
constexpr unsigned char kDictionary = 0xD;

// Big-endian unsigned integer of at most 8 bytes.
std::uint64_t bigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    // Each byte shifts the value left by one byte: 01 02 gives 0x0102, which is 258.
    for (const char c : bytes) value = (value << 8) | static_cast<unsigned char>(c);
    return value;
}

// Big-endian UTF-16 as UTF-8; nothing for a surrogate without its pair.
std::optional<std::string> utf16ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const auto unit = static_cast<char16_t>(bigEndian(bytes.substr(i * 2, 2)));
        if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
        if (unit < 0xD800 || unit > 0xDBFF) {
            Text::appendUtf8(text, unit);
            continue;
        }
        // A high surrogate in the last unit has no pair.
        if (++i == units) return std::nullopt;
        const auto low = static_cast<char16_t>(bigEndian(bytes.substr(i * 2, 2)));
        if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
        // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        Text::appendUtf8(text, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00));
    }
    return text;
}

bool isContainer(unsigned char type) {
    return type == kArray || type == kDictionary;
}

}  // namespace

bool BinaryPropertyListReader::recognizes(std::string_view bytes) {
    // The first byte must not be read by a caller that needs the full marker checked; readTrailer
    // does that check.
    return bytes.starts_with("bplist");
}

std::optional<json> BinaryPropertyListReader::read(std::string_view bytes) {
    BinaryPropertyListReader reader(bytes);
    auto value = reader.readAll();
    // Only the first reason is kept, so one message is logged however deep the failure was found.
    if (reader.refusal_) log(std::string("property list: refused, ") + reader.refusal_);
    return value;
}

std::optional<json> BinaryPropertyListReader::readAll() {
    // The top object becomes the root. When it is a container it is opened, and the loop then
    // fills it until no container is open.
    if (!readTrailer() || !add(topObject_, std::nullopt)) return std::nullopt;
    while (!stack_.empty()) {
        if (!readNextMember()) return std::nullopt;
    }
    return tree_.take();
}

bool BinaryPropertyListReader::readTrailer() {
    if (!bytes_.starts_with(kMagic) || bytes_.size() < kMagic.size() + kTrailerSize) {
        return refuse("not a binary property list");
    }
    const auto trailer = bytes_.substr(bytes_.size() - kTrailerSize);
    // The last 32 bytes hold the offset size at byte 6 and the reference size at byte 7. They hold
    // the object count, the top object and the offset table's start as 8-byte big-endian numbers
    // at bytes 8, 16 and 24.
    offsetSize_ = static_cast<unsigned char>(trailer[6]);
    referenceSize_ = static_cast<unsigned char>(trailer[7]);
    objectCount_ = bigEndian(trailer.substr(8, 8));
    topObject_ = bigEndian(trailer.substr(16, 8));
    const std::uint64_t tableStart = bigEndian(trailer.substr(24, 8));
    const std::uint64_t end = bytes_.size() - kTrailerSize;
    if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8) {
        return refuse("an offset or reference size past 8 bytes");
    }
    // Dividing instead of multiplying the count keeps huge values from overflowing. With 10 bytes
    // between the table and the trailer and 2-byte offsets, at most 5 objects fit.
    if (tableStart < kMagic.size() || tableStart > end || objectCount_ == 0 ||
        objectCount_ > (end - tableStart) / offsetSize_ || topObject_ >= objectCount_) {
        return refuse("an offset table outside the file");
    }
    // Objects must lie before the offset table, so objectAt bounds each offset by this view.
    objects_ = bytes_.substr(0, tableStart);
    table_ = bytes_.substr(tableStart, objectCount_ * offsetSize_);
    visits_.assign(objectCount_, Visit::Unseen);
    return true;
}

// Reads the next member of the innermost open container, or closes it when it has no more.
bool BinaryPropertyListReader::readNextMember() {
    Frame& frame = stack_.back();
    // A finished container is marked Closed, so a later reference to it is refused rather than
    // copied again.
    if (frame.next == frame.count) {
        visits_[frame.object] = Visit::Closed;
        stack_.pop_back();
        return true;
    }
    const std::uint64_t n = frame.next++;
    const bool dictionary = frame.container->is_object();
    std::optional<std::string> key;
    if (dictionary) {
        const auto keyIndex = reference(frame.references, n);
        if (!keyIndex || !(key = keyAt(*keyIndex))) return false;
    }
    // A dictionary lists all its key references first and then all its value references. With 3
    // members, member 1's key is reference 1 and its value is reference 4.
    const auto valueIndex = reference(frame.references, dictionary ? frame.count + n : n);
    return valueIndex && add(*valueIndex, key);
}

// Adds object `index` to the innermost open container (under `key` in a dictionary), or makes
// it the root when none is open. A container is added empty and opened.
bool BinaryPropertyListReader::add(std::uint64_t index, const std::optional<std::string>& key) {
    // Every value counts against the limit, containers included, before its bytes are read.
    if (const char* problem = limits_.countValue()) return refuse(problem);
    const auto object = objectAt(index);
    if (!object) return false;
    if (isContainer(object->type)) return open(*object, index, key);
    auto value = scalar(*object);
    // A scalar can be nothing without a refusal (a date or data value), and is then skipped while
    // reading goes on.
    if (refusal_) return false;
    if (value) insert(std::move(*value), key);
    return true;
}

bool BinaryPropertyListReader::open(const Object& object, std::uint64_t index,
                                    const std::optional<std::string>& key) {
    // A container inside itself is nested without end.
    if (stack_.size() >= PropertyList::kMaxDepth || visits_[index] == Visit::Open) {
        return refuse("nested too deep");
    }
    if (visits_[index] == Visit::Closed) return refuse("a container is listed twice");
    visits_[index] = Visit::Open;
    // The container goes into the tree empty; its frame keeps a pointer to it so members can be
    // inserted later.
    json* container = insert(object.type == kArray ? json::array() : json::object(), key);
    stack_.push_back(Frame{container, index, object.payload, object.count, 0});
    return true;
}

json* BinaryPropertyListReader::insert(json value, const std::optional<std::string>& key) {
    // With no container open, a null parent makes the value the root.
    return tree_.insert(stack_.empty() ? nullptr : stack_.back().container, std::move(value), key);
}

std::optional<BinaryPropertyListReader::Object> BinaryPropertyListReader::objectAt(
    std::uint64_t index) {
    // index is below objectCount_ (readTrailer and reference see to it), so this read stays inside
    // the table.
    const std::uint64_t offset = bigEndian(table_.substr(index * offsetSize_, offsetSize_));
    // An offset must pass the marker and lie before the table, which also guarantees rest has at
    // least the type byte.
    if (offset < kMagic.size() || offset >= objects_.size()) {
        refuse("an object outside the file");
        return std::nullopt;
    }
    std::string_view rest = objects_.substr(offset);
    Object object;
    // The high half of the byte is the type, and the low half is a size or count.
    object.type = static_cast<unsigned char>(rest[0]) >> 4;
    object.info = rest[0] & 0x0F;
    rest.remove_prefix(1);
    std::uint64_t unit = 1;  // bytes per counted item
    switch (object.type) {
        case kSimple:
            object.count = 0;
            break;
        case kInteger:
        case kReal:
            if (object.info > 4) {
                refuse("a number of an unknown size");
                return std::nullopt;
            }
            // info 0 to 4 means 1, 2, 4, 8 or 16 bytes.
            object.count = std::uint64_t{1} << object.info;
            break;
        case kDate:
            object.count = 8;
            break;
        case kUid:
            // A UID's low half gives its length less one, so 1 to 16 bytes; scalar refuses one
            // past 8.
            object.count = object.info + 1u;
            break;
        case kData:
        case kAsciiText:
            if (!readCount(object, rest)) return std::nullopt;
            break;
        case kUtf16Text:
            unit = 2;
            if (!readCount(object, rest)) return std::nullopt;
            break;
        case kArray:
            unit = referenceSize_;
            if (!readCount(object, rest)) return std::nullopt;
            break;
        case kDictionary:
            unit = 2 * referenceSize_;
            if (!readCount(object, rest)) return std::nullopt;
            break;
        default:
            refuse("an object of an unknown type");
            return std::nullopt;
    }
    // Dividing rather than multiplying avoids overflow. An array with 2-byte references and a
    // count of 3 needs 6 bytes left.
    if (object.count > rest.size() / unit) {
        refuse("an object running past its end");
        return std::nullopt;
    }
    object.payload = rest.substr(0, object.count * unit);
    return object;
}

// A count below 15 sits in the marker; otherwise an integer object of 1 to 16 bytes follows it.
bool BinaryPropertyListReader::readCount(Object& object, std::string_view& rest) {
    if (object.info != 0x0F) {
        object.count = object.info;
        return true;
    }
    if (rest.empty() || (static_cast<unsigned char>(rest[0]) >> 4) != kInteger ||
        (rest[0] & 0x0F) > 4) {
        return refuse("a count that is no integer");
    }
    const std::size_t size = std::size_t{1} << (rest[0] & 0x0F);
    // For example, 0x10 0x14 is a 1-byte integer, so the count is 20.
    if (rest.size() < 1 + size) return refuse("a count running past its end");
    // Of a 16-byte count only the low half can be a size; the high half must be zero.
    const auto high = rest.substr(1, size - std::min<std::size_t>(size, 8));
    if (high.find_first_not_of('\0') != std::string_view::npos) {
        return refuse("a count past any size");
    }
    object.count = bigEndian(rest.substr(1 + high.size(), size - high.size()));
    // rest is moved past the count's marker and its bytes, so the payload starts after them.
    rest.remove_prefix(1 + size);
    return true;
}

std::optional<std::uint64_t> BinaryPropertyListReader::reference(std::string_view references,
                                                                 std::uint64_t n) {
    // n is below the frame's count (twice the count for a dictionary), and objectAt sized the
    // payload for that many references, so this read stays inside it.
    const std::uint64_t index = bigEndian(references.substr(n * referenceSize_, referenceSize_));
    if (index >= objectCount_) {
        refuse("a reference past the objects");
        return std::nullopt;
    }
    return index;
}

std::optional<std::string> BinaryPropertyListReader::keyAt(std::uint64_t index) {
    const auto object = objectAt(index);
    if (!object) return std::nullopt;
    // Keys must be strings; they pass through text and so through the same limits as string
    // values.
    if (object->type != kAsciiText && object->type != kUtf16Text) {
        refuse("a key that is no string");
        return std::nullopt;
    }
    return text(*object);
}

std::optional<std::string> BinaryPropertyListReader::text(const Object& object) {
    // ASCII text is taken byte for byte; UTF-16 is converted and can fail.
    auto value = object.type == kUtf16Text ? utf16ToUtf8(object.payload)
                                           : std::optional<std::string>(object.payload);
    if (!value) {
        refuse("a key or string is not well-formed UTF-16");
        return std::nullopt;
    }
    if (const char* problem = limits_.admitText(*value)) {
        refuse(problem);
        return std::nullopt;
    }
    return value;
}

std::optional<json> BinaryPropertyListReader::scalar(const Object& object) {
    switch (object.type) {
        case kSimple:
            // 0x9 is true and 0x8 is false. Every other simple object is refused.
            if (object.info == 0x8 || object.info == 0x9) return json(object.info == 0x9);
            refuse("a null or fill object");
            return std::nullopt;
        case kInteger:
            return integer(object.payload);
        case kUid:
            if (object.payload.size() > 8) {
                refuse("a UID past 8 bytes");
                return std::nullopt;
            }
            // The UID's bytes read big-endian and are stored as a signed 64-bit integer.
            return json(static_cast<std::int64_t>(bigEndian(object.payload)));
        case kReal:
            if (object.payload.size() == 4) {
                // A 4-byte real is a float widened to double; its bits are read big-endian first.
                return json(static_cast<double>(
                    std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(object.payload)))));
            }
            if (object.payload.size() == 8)
                return json(std::bit_cast<double>(bigEndian(object.payload)));
            // Reals marked as 1, 2 or 16 bytes are refused.
            refuse("a real that is neither 4 nor 8 bytes");
            return std::nullopt;
        case kAsciiText:
        case kUtf16Text: {
            auto value = text(object);
            if (!value) return std::nullopt;
            return json(std::move(*value));
        }
        default:
            // This is reached by dates and data: containers never get here because add opens them,
            // and unknown types were refused in objectAt.
            log("property list: skipped a date or data value");
            return std::nullopt;
    }
}

// Integers of 1, 2 and 4 bytes are unsigned, of 8 bytes signed; one of 16 bytes is read when
// it fits 8 signed bytes, which is all that can be written again.
std::optional<json> BinaryPropertyListReader::integer(std::string_view payload) {
    // Shorter integers are unsigned, so FF FF is 65535, not -1.
    if (payload.size() < 8) return json(static_cast<std::int64_t>(bigEndian(payload)));
    const auto value = static_cast<std::int64_t>(bigEndian(payload.substr(payload.size() - 8)));
    if (payload.size() == 8) return json(value);
    const auto high = bigEndian(payload.substr(0, 8));
    // The high 8 bytes must only extend the sign: all zero for a value of 0 or more, all FF for a
    // negative one. FF…FF FF…FE gives -2.
    if (high == (value < 0 ? std::numeric_limits<std::uint64_t>::max() : 0)) return json(value);
    refuse("an integer past 8 bytes");
    return std::nullopt;
}

bool BinaryPropertyListReader::refuse(const char* why) {
    // Only the first reason is kept. The result is always false, so callers can return it
    // directly.
    if (!refusal_) refusal_ = why;
    return false;
}

}  // namespace ns
