/*
 * Turns a JSON value into a binary or XML property list, and every free choice along the way is
 * drawn from the fuzzer's bytes through choices_. binary() resets the per-list state, then
 * addObject walks the value depth first. Each node becomes an Object whose head holds its marker
 * and scalar bytes, and whose references are indices of other objects; addText may hand back an
 * earlier text's index. Once the walk is done, the references are written at a chosen width,
 * followed by the offset table and the trailer. xml() recurses through writeXml, inserting a
 * hidingPlace before each element and before each closing tag.
 */
#include "fuzz/OddPropertyListWriter.h"

#include <algorithm>
#include <bit>

#include "platform/foundation/Text.h"

namespace fuzzing {

namespace {

using json = nlohmann::json;

// Big-endian, `size` bytes; sizes past 8 are padded with zeros in front.
std::string bigEndian(std::uint64_t value, std::size_t size) {
    // Only the low 8 bytes of a value exist, so any extra leading bytes stay zero; for example,
    // 0x0102 with size 3 gives 00 01 02.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size && i < 8; ++i) {
        bytes[size - 1 - i] = static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

// This is the fewest bytes, from 1 to 8, that hold the value, and zero still takes 1. For example,
// 0x1FF gives 2, because 0x1FF >> 16 is 0.
std::size_t bytesNeeded(std::uint64_t value) {
    std::size_t size = 1;
    while (size < 8 && (value >> (8 * size)) != 0) ++size;
    return size;
}

// Well-formed UTF-8 as big-endian UTF-16.
std::string utf16(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length is read from the lead byte alone, which relies on the text being
        // well-formed UTF-8; addText checks that before calling.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits: 0x1F for a 2-byte sequence, 0x0F for 3 and
        // 0x07 for 4.
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (text[i + k] & 0x3F);
        i += length;
        // Points past the BMP become a surrogate pair; for example, U+1F600 less 0x10000 is
        // 0xF600, which gives D83D then DE00.
        if (point >= 0x10000) {
            point -= 0x10000;
            out += bigEndian(0xD800 + (point >> 10), 2);
            point = 0xDC00 + (point & 0x3FF);
        }
        out += bigEndian(point, 2);
    }
    return out;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            // A literal carriage return would come back as a line feed under XML's line-end
            // handling, so it goes as a character reference.
            case '\r':
                out += "&#13;";
                break;
            case '\0':
                out += "&#0;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string OddPropertyListWriter::binary(const json& value) {
    objects_.clear();
    writtenTexts_.clear();
    sizesAreReadable_ = true;
    // This is drawn once per list, so in one list either every repeated text is shared or none is.
    sharesTexts_ = choices_.ConsumeBool();
    addObject(value);
    // The walk is over, so the highest object index is final, and every reference must fit in this
    // width.
    const std::size_t referenceSize = chooseSize(objects_.size() - 1);
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const auto& object : objects_) {
        // Each offset is taken before the object's bytes are appended, so it points at the
        // object's head; the first is 8, just past the header.
        offsets.push_back(bytes.size());
        bytes += object.head;
        for (const auto reference : object.references) bytes += bigEndian(reference, referenceSize);
    }
    // Every offset is below the table's start, so a size that holds tableStart holds them all.
    const std::uint64_t tableStart = bytes.size();
    const std::size_t offsetSize = chooseSize(tableStart);
    for (const auto offset : offsets) bytes += bigEndian(offset, offsetSize);
    // The 32-byte trailer holds 6 unused bytes, the offset and reference sizes, then the object
    // count, top object 0 and the table's offset as 8-byte numbers.
    bytes += std::string(6, '\0');
    bytes += static_cast<char>(offsetSize);
    bytes += static_cast<char>(referenceSize);
    bytes += bigEndian(objects_.size(), 8) + bigEndian(0, 8) + bigEndian(tableStart, 8);
    return bytes;
}

std::uint64_t OddPropertyListWriter::addObject(const json& value) {
    // The slot is reserved before the children are added, so a container's index is below its
    // children's and the root's is 0.
    const std::uint64_t index = objects_.size();
    objects_.emplace_back();
    Object object;
    switch (value.type()) {
        case json::value_t::array:
            object.head = marker(0xA, value.size());
            for (const auto& item : value) object.references.push_back(addObject(item));
            break;
        case json::value_t::object: {
            // A dictionary lists all its key references first, then all its value references in
            // the same order.
            object.head = marker(0xD, value.size());
            std::vector<std::uint64_t> values;
            for (const auto& [key, item] : value.items()) {
                object.references.push_back(addText(key));
                values.push_back(addObject(item));
            }
            object.references.insert(object.references.end(), values.begin(), values.end());
            break;
        }
        case json::value_t::string:
            // A string returns its reserved slot, which is still last because nothing was pushed
            // after it, since addText appends its own object or reuses one; a root string
            // therefore still lands at index 0.
            objects_.pop_back();
            return addText(value.get<std::string>());
        case json::value_t::boolean:
            object.head = value.get<bool>() ? "\x09" : "\x08";
            break;
        case json::value_t::number_float:
            object.head = "\x23" + bigEndian(std::bit_cast<std::uint64_t>(value.get<double>()), 8);
            break;
        default: {
            // Integers: 8 bytes, or 16 with the sign spread over the high half.
            const auto number = value.get<std::int64_t>();
            // The marker's low nibble is the power of two of the width, 8 or 16 bytes; in the
            // 16-byte form, -1 is sixteen 0xFF bytes.
            if (choices_.ConsumeBool()) {
                object.head = "\x13" + bigEndian(static_cast<std::uint64_t>(number), 8);
            } else {
                object.head = "\x14" + std::string(8, number < 0 ? '\xFF' : '\0') +
                              bigEndian(static_cast<std::uint64_t>(number), 8);
            }
        }
    }
    objects_[index] = std::move(object);
    return index;
}

std::uint64_t OddPropertyListWriter::addText(const std::string& text) {
    // emplace never overwrites an entry, so a repeated text maps to its first index, and that
    // index is reused only when sharing is on.
    if (const auto written = writtenTexts_.find(text);
        sharesTexts_ && written != writtenTexts_.end()) {
        return written->second;
    }
    Object object;
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Bytes that are not UTF-8 can only go as the one-byte form; ASCII text may take either form,
    // and any other UTF-8 text always goes as UTF-16.
    if (!ns::Text::isWellFormedUtf8(text) || (ascii && choices_.ConsumeBool())) {
        object.head = marker(0x5, text.size()) + text;
    } else {
        const auto units = utf16(text);
        // The UTF-16 count is in 16-bit units, not bytes, so a surrogate pair counts as 2.
        object.head = marker(0x6, units.size() / 2) + units;
    }
    objects_.push_back(std::move(object));
    writtenTexts_.emplace(text, objects_.size() - 1);
    return objects_.size() - 1;
}

std::string OddPropertyListWriter::marker(unsigned char type, std::uint64_t count) {
    const auto high = static_cast<char>(type << 4);
    // A count below 15 may sit in the low nibble, because the nibble 0xF means an integer with the
    // count follows.
    if (count < 15 && choices_.ConsumeBool())
        return std::string(1, high | static_cast<char>(count));
    static constexpr std::size_t kWidths[] = {1, 2, 4, 8, 16};
    std::size_t exponent = choices_.ConsumeIntegralInRange<std::size_t>(0, 4);
    while (kWidths[exponent] < bytesNeeded(count)) ++exponent;
    return std::string(1, high | '\x0F') + static_cast<char>(0x10 | exponent) +
           bigEndian(count, kWidths[exponent]);
}

// Mostly the smallest size that holds `largest`, else any up to 16 bytes, else any byte.
std::size_t OddPropertyListWriter::chooseSize(std::uint64_t largest) {
    const std::size_t smallest = bytesNeeded(largest);
    std::size_t size = smallest;
    // Two of the four draws keep the smallest size.
    switch (choices_.ConsumeIntegralInRange(0, 3)) {
        case 0:
            size = choices_.ConsumeIntegralInRange<std::size_t>(smallest, 16);
            break;
        case 1:
            size = choices_.ConsumeIntegralInRange<std::size_t>(smallest, 255);
            break;
        default:
            break;
    }
    // Once any size in this list exceeds 8, the flag stays false until binary() resets it.
    if (size > 8) sizesAreReadable_ = false;
    return size;
}

std::string OddPropertyListWriter::xml(const json& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
        "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">";
    writeXml(value, out);
    return out + "</plist>\n";
}

void OddPropertyListWriter::writeXml(const json& value, std::string& out) {
    out += hidingPlace();
    switch (value.type()) {
        case json::value_t::array:
            out += "<array>";
            for (const auto& item : value) writeXml(item, out);
            out += hidingPlace() + "</array>";
            break;
        case json::value_t::object:
            out += "<dict>";
            for (const auto& [key, item] : value.items()) {
                writeXmlText("key", key, out);
                writeXml(item, out);
            }
            out += hidingPlace() + "</dict>";
            break;
        case json::value_t::string:
            writeXmlText("string", value.get<std::string>(), out);
            break;
        case json::value_t::boolean:
            out += value.get<bool>() ? "<true/>" : "<false/>";
            break;
        case json::value_t::number_float:
            out += "<real>" + json(value).dump() + "</real>";
            break;
        default:
            out += "<integer>" + std::to_string(value.get<std::int64_t>()) + "</integer>";
    }
}

// Texts go as escaped character data, or as a CDATA section where that keeps them as they are.
void OddPropertyListWriter::writeXmlText(const char* element, const std::string& text,
                                         std::string& out) {
    out += std::string("<") + element + ">";
    // CDATA is used only when the text has no "]]>", which would end the section early, and no CR
    // or NUL, which CDATA cannot carry as references; the two-byte string makes the search include
    // NUL.
    if (choices_.ConsumeBool() && text.find("]]>") == std::string::npos &&
        text.find_first_of(std::string("\r\0", 2)) == std::string::npos) {
        out += "<![CDATA[" + text + "]]>";
    } else {
        out += escaped(text);
    }
    out += std::string("</") + element + ">";
}

// Nothing, or a comment or CDATA section holding closing tags that a counter of tags would take.
std::string OddPropertyListWriter::hidingPlace() {
    // Three of the six draws add nothing. Closing tags inside a comment or CDATA are not markup,
    // so they trip only a reader that counts the raw tag text.
    switch (choices_.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return "<!--</array></dict>-->";
        case 1:
            return "<![CDATA[</array></dict>]]>";
        case 2:
            return "\n  ";
        default:
            return "";
    }
}

}  // namespace fuzzing
