#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

// Property lists (binary or XML) as JSON values: dictionary <-> object, array <-> array,
// string, boolean, integer, real; a UID reads as an integer. Dates and data have no JSON form:
// reading skips them (logged). JSON null, keys and strings that hold U+0000 or are not
// well-formed UTF-8, integers outside 8 signed bytes and containers nested deeper than
// kMaxDepth have no property-list form: writing refuses the whole value rather than store part
// of it, and reading refuses a list holding any of them (both logged), so whatever is read can
// be written back. Reading is our own (files come from outside); writing is libplist's, handed
// only values checked here. Reading also refuses (logged) a list holding more than kMaxValues
// values (containers and the root included) or kMaxTextBytes of keys and strings, each counted
// at every place that refers to it, so that reading takes time and memory bounded by these
// limits whatever the file (an XML file with more markup than any list within them is refused
// before it is parsed). Writing counts the same way and refuses (logged) a value past them,
// so whatever is written is read back.
class PropertyList {
public:
    enum class Format { Binary, Xml };

    // A value written as a list, or why it was not.
    struct Serialized {
        enum class Outcome {
            Written,
            NoPropertyListForm,  // some part of the value has none
            PastTheLimits,       // more values or text than a reader takes
            WriterFailed,        // libplist wrote nothing
        };
        Outcome outcome;
        std::string bytes;  // the list, when written
    };

    static constexpr std::size_t kMaxDepth = 256;
    // The lists read here are the game's defaults (a handful of small values: a launch count, a
    // GUID, the sound settings), the device-id lists (one id) and the bundle's own lists (tens of
    // keys), each under a few kilobytes. The limits stand far above them, so that no list the
    // game writes or ships comes near them, and low enough that a list at both limits decodes
    // to some 15 MB (values, their containers' nodes and text) in a fraction of a second.
    static constexpr std::size_t kMaxValues = 100'000;
    static constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;
    // A list within both limits takes less than this in either format, written by any writer
    // that does not pad it; a larger file is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 32 * 1024 * 1024;

    // Nothing when the bytes are not a property list, or hold what has no JSON form here. The
    // bytes are taken, so that an XML list is parsed where they lie.
    static std::optional<nlohmann::json> parse(std::string bytes);
    // Nothing when the file is missing, larger than kMaxFileBytes or not a property list.
    static std::optional<nlohmann::json> read(const std::filesystem::path& file);
    static Serialized serialize(const nlohmann::json& value, Format format);
    // Why a key or string has no property-list form; null when it has one.
    static const char* textProblem(std::string_view text);
};

}  // namespace ns
