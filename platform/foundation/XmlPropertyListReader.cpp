#include "platform/foundation/XmlPropertyListReader.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"

namespace ns {

namespace {

using json = nlohmann::json;

constexpr std::string_view kSpace = " \t\r\n";

// pugixml keeps `&...;` as written (it is told not to decode): our decoder sees every code
// point written as a reference.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_eol;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(kSpace) == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// One reference without its '&' and ';' appended to `text`; false when it is none.
bool appendReference(std::string& text, std::string_view name) {
    static const std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : kNamed) {
        if (name == entity) {
            text += character;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x';
    const auto digits = name.substr(hex ? 2 : 1);
    std::uint32_t point = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), point, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        point > 0x10FFFF) {
        return false;
    }
    Text::appendUtf8(text, point);
    return true;
}

// Character data with its references decoded; nothing when one cannot be.
std::optional<std::string> decodeReferences(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    while (!raw.empty()) {
        const auto amp = raw.find('&');
        text += raw.substr(0, amp);
        if (amp == std::string_view::npos) break;
        const auto semicolon = raw.find(';', amp);
        if (semicolon == std::string_view::npos ||
            !appendReference(text, raw.substr(amp + 1, semicolon - amp - 1))) {
            return std::nullopt;
        }
        raw.remove_prefix(semicolon + 1);
    }
    return text;
}

pugi::xml_node nextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

bool isContainer(std::string_view name) {
    return name == "array" || name == "dict";
}

// pugixml builds, before a single value is counted, a node for every element, CDATA section and
// run of text of the whole file and one for every attribute: a 32 MiB file of bare elements
// built near a gigabyte. So the markup is counted first, building nothing. A list within the
// limits holds at most kMaxValues values, each at most one element of an opening and a closing
// tag, and beside each member of a dictionary a key element of two more: four tags a value.
// Around them stand the XML declaration, a doctype, <plist version="1.0"> and </plist>, and
// kMarkupAround leaves room for a few comments beside them. Comments and CDATA sections count
// as markup too (pugixml splits the text at each): a list has no reason to hold hundreds of
// thousands of them. pugixml's nodes and attributes are then at most twice this many.
constexpr std::size_t kMarkupAround = 64;
constexpr std::size_t kMaxMarkup = 4 * PropertyList::kMaxValues + kMarkupAround;

// Where the tag whose name starts at `at` ends, past its '>' (npos when it runs to the end);
// each attribute, an '=' outside its quoted values, is counted into `markup`. A quote anywhere
// else in a tag stops pugixml there, so passing over it to the next never hides what pugixml
// builds.
std::size_t endOfTag(std::string_view bytes, std::size_t at, std::size_t& markup) {
    while ((at = bytes.find_first_of("=\"'>", at)) != std::string_view::npos) {
        const char found = bytes[at];
        if (found == '>') return at + 1;
        if (found == '=') {
            ++markup;
            ++at;
            continue;
        }
        at = bytes.find(found, at + 1);
        if (at == std::string_view::npos) break;
        ++at;
    }
    return std::string_view::npos;
}

// Where the markup opening at `at` ends (npos when it runs to the end). Comments, CDATA
// sections and processing instructions end where pugixml ends them, a doctype at its first
// '>' (pugixml's may end later: what lies between is counted, never missed).
std::size_t endOfMarkup(std::string_view bytes, std::size_t at, std::size_t& markup) {
    static constexpr std::pair<std::string_view, std::string_view> kPassedOver[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
    const auto markupAt = bytes.substr(at);
    for (const auto& [opening, closing] : kPassedOver) {
        if (!markupAt.starts_with(opening)) continue;
        const auto end = bytes.find(closing, at + opening.size());
        return end == std::string_view::npos ? end : end + closing.size();
    }
    return endOfTag(bytes, at + 1, markup);
}

// Every '<' and every attribute, counted until there are more than `most`.
std::size_t countMarkup(std::string_view bytes, std::size_t most) {
    std::size_t markup = 0;
    std::size_t at = 0;
    while (markup <= most && (at = bytes.find('<', at)) != std::string_view::npos) {
        ++markup;
        at = endOfMarkup(bytes, at, markup);
    }
    return markup;
}

}  // namespace

std::optional<json> XmlPropertyListReader::read(std::string bytes) {
    XmlPropertyListReader reader;
    auto value = reader.readDocument(bytes);
    if (reader.refusal_) log(std::string("property list: refused, ") + reader.refusal_);
    return value;
}

std::optional<json> XmlPropertyListReader::readDocument(std::string& bytes) {
    // pugixml ends its texts at a zero byte: one must not cut a text short unseen.
    if (bytes.find('\0') != std::string::npos) {
        refuse("a key or string holds a zero byte");
        return std::nullopt;
    }
    if (countMarkup(bytes, kMaxMarkup) > kMaxMarkup) {
        refuse("more markup than a property list may hold");
        return std::nullopt;
    }
    pugi::xml_document document;
    if (!document.load_buffer_inplace(bytes.data(), bytes.size(), kParseOptions,
                                      pugi::encoding_utf8)) {
        refuse("not well-formed XML");
        return std::nullopt;
    }
    // The value stands inside <plist>, or alone.
    auto top = document.document_element();
    if (std::strcmp(top.name(), "plist") == 0) {
        const auto inside = nextElement(top.first_child());
        if (!inside || nextElement(inside.next_sibling())) {
            refuse("no single value inside <plist>");
            return std::nullopt;
        }
        top = inside;
    }
    if (!add(top, std::nullopt)) return std::nullopt;
    while (!stack_.empty()) {
        if (!readNextMember()) return std::nullopt;
    }
    return tree_.take();
}

// Reads the next member of the innermost open container, or closes it when it has no more.
// Between members only blank text may stand.
bool XmlPropertyListReader::readNextMember() {
    Frame& frame = stack_.back();
    for (auto node = frame.next; node && node.type() != pugi::node_element;
         node = node.next_sibling()) {
        if (node.type() == pugi::node_pcdata && !isBlank(node.value())) {
            return refuse("text between values");
        }
    }
    const auto element = nextElement(frame.next);
    if (!element) {
        stack_.pop_back();
        return true;
    }
    if (!frame.container->is_object()) {
        frame.next = element.next_sibling();
        return add(element, std::nullopt);
    }
    const auto value = nextElement(element.next_sibling());
    if (std::strcmp(element.name(), "key") != 0 || !value) {
        return refuse("a dictionary member that is no key and value");
    }
    auto key = admittedTextOf(element);
    if (!key) return false;
    frame.next = value.next_sibling();
    return add(value, key);
}

bool XmlPropertyListReader::add(const pugi::xml_node& element,
                                const std::optional<std::string>& key) {
    if (const char* problem = limits_.countValue()) return refuse(problem);
    const std::string_view name = element.name();
    if (!isContainer(name)) {
        auto value = scalar(element);
        if (refusal_) return false;
        if (value) insert(std::move(*value), key);
        return true;
    }
    if (stack_.size() >= PropertyList::kMaxDepth) return refuse("nested too deep");
    json* container = insert(name == "array" ? json::array() : json::object(), key);
    stack_.push_back(Frame{container, element.first_child()});
    return true;
}

json* XmlPropertyListReader::insert(json value, const std::optional<std::string>& key) {
    return tree_.insert(stack_.empty() ? nullptr : stack_.back().container, std::move(value), key);
}

// The element's character data and CDATA sections, joined.
std::optional<std::string> XmlPropertyListReader::textOf(const pugi::xml_node& element) {
    std::string text;
    for (auto node = element.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_cdata) {
            text += node.value();
        } else if (node.type() == pugi::node_pcdata) {
            auto decoded = decodeReferences(node.value());
            if (!decoded) {
                refuse("a character reference that cannot be read");
                return std::nullopt;
            }
            text += *decoded;
        } else if (node.type() == pugi::node_element) {
            refuse("an element inside a text");
            return std::nullopt;
        }
    }
    return text;
}

std::optional<std::string> XmlPropertyListReader::admittedTextOf(const pugi::xml_node& element) {
    auto text = textOf(element);
    if (!text) return std::nullopt;
    if (const char* problem = limits_.admitText(*text)) {
        refuse(problem);
        return std::nullopt;
    }
    return text;
}

std::optional<json> XmlPropertyListReader::scalar(const pugi::xml_node& element) {
    const std::string_view name = element.name();
    if (name == "true" || name == "false") return json(name == "true");
    if (name == "date" || name == "data") {
        log("property list: skipped a date or data value");
        return std::nullopt;
    }
    if (name != "string" && name != "integer" && name != "real") {
        refuse("an element that is no value");
        return std::nullopt;
    }
    if (name == "string") {
        auto text = admittedTextOf(element);
        if (!text) return std::nullopt;
        return json(std::move(*text));
    }
    // A number's text is no key or string: it counts as its value only, as in a binary list.
    const auto text = textOf(element);
    if (!text) return std::nullopt;
    const auto number = trimmed(*text);
    const char* first = number.data() + (number.starts_with('+') ? 1 : 0);
    const char* last = number.data() + number.size();
    if (name == "integer") {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (first != last && error == std::errc() && end == last) return json(value);
    } else {
        double value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (first != last && error == std::errc() && end == last) return json(value);
    }
    refuse("a number that cannot be read");
    return std::nullopt;
}

bool XmlPropertyListReader::refuse(const char* why) {
    if (!refusal_) refusal_ = why;
    return false;
}

}  // namespace ns
