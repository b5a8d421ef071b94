#include "platform/foundation/PropertyList.h"

#include "platform/foundation/BinaryPropertyListReader.h"
#include "platform/foundation/File.h"
#include "platform/foundation/PropertyListWriter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/XmlPropertyListReader.h"

namespace ns {

const char* PropertyList::textProblem(std::string_view text) {
    // libplist's writer takes C strings, and a reader of the file expects UTF-8.
    if (text.find('\0') != std::string_view::npos) return "a key or string holds a zero byte";
    if (!Text::isWellFormedUtf8(text)) return "a key or string is not UTF-8";
    return nullptr;
}

std::optional<nlohmann::json> PropertyList::parse(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    return BinaryPropertyListReader::recognizes(bytes) ? BinaryPropertyListReader::read(bytes)
                                                       : XmlPropertyListReader::read(bytes);
}

std::optional<nlohmann::json> PropertyList::read(const std::filesystem::path& file) {
    const auto bytes = File::read(file, kMaxFileBytes);
    return bytes ? parse(*bytes) : std::nullopt;
}

PropertyList::Serialized PropertyList::serialize(const nlohmann::json& value, Format format) {
    return PropertyListWriter::write(value, format);
}

}  // namespace ns
