/*
 * Chooses the reader by the first bytes: a recognized binary list goes to the binary reader,
 * anything else to the XML reader. Files pass through a size cap before parsing, and writing goes
 * to PropertyListWriter, which tests keys and strings with textProblem.
 */
#include "platform/foundation/PropertyList.h"

#include <utility>

#include "platform/foundation/BinaryPropertyListReader.h"
#include "platform/foundation/File.h"
#include "platform/foundation/PropertyListWriter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/XmlPropertyListReader.h"

namespace ns {

// The zero byte is tested first, so a text that holds one is reported for it even when it is also
// not UTF-8.
const char* PropertyList::textProblem(std::string_view text) {
    // libplist's writer takes C strings, and a reader of the file expects UTF-8.
    if (text.find('\0') != std::string_view::npos) return "a key or string holds a zero byte";
    if (!Text::isWellFormedUtf8(text)) return "a key or string is not UTF-8";
    return nullptr;
}

std::optional<nlohmann::json> PropertyList::parse(std::string bytes) {
    // An empty input is refused here, before either reader sees it.
    if (bytes.empty()) return std::nullopt;
    return BinaryPropertyListReader::recognizes(bytes)
               ? BinaryPropertyListReader::read(bytes)
               : XmlPropertyListReader::read(std::move(bytes));
}

std::optional<nlohmann::json> PropertyList::read(const std::filesystem::path& file) {
    auto bytes = File::read(file, kMaxFileBytes);
    return bytes ? parse(std::move(*bytes)) : std::nullopt;
}

PropertyList::Serialized PropertyList::serialize(const nlohmann::json& value, Format format) {
    return PropertyListWriter::write(value, format);
}

}  // namespace ns
