#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/foundation/PropertyListLimits.h"
#include "platform/foundation/PropertyListTree.h"

namespace ns {

// The XML property-list format, as pugixml builds it (comments and CDATA as pugixml reads
// them) where the bytes lie. Before pugixml builds anything, the markup is counted: a file with
// more than any list within PropertyList's limits holds is refused unbuilt, so that pugixml's
// tree stays bounded by those limits whatever the file. Values are walked with a stack of our
// own on pugixml's tree, never deeper than PropertyList::kMaxDepth. Character references are
// decoded here, so that a U+0000 or a surrogate written as one is seen and refused like any other.
class XmlPropertyListReader {
public:
    // Nothing (logged) when the bytes are no XML list or hold what PropertyList refuses. pugixml
    // parses the bytes where they lie, so they are taken.
    static std::optional<nlohmann::json> read(std::string bytes);

private:
    struct Frame {
        nlohmann::json* container;
        pugi::xml_node next;  // the next child to read
    };

    std::optional<nlohmann::json> readDocument(std::string& bytes);
    bool readNextMember();
    bool add(const pugi::xml_node& element, const std::optional<std::string>& key);
    nlohmann::json* insert(nlohmann::json value, const std::optional<std::string>& key);
    std::optional<std::string> textOf(const pugi::xml_node& element);
    // A key's or string's text, counted against the limits.
    std::optional<std::string> admittedTextOf(const pugi::xml_node& element);
    std::optional<nlohmann::json> scalar(const pugi::xml_node& element);
    bool refuse(const char* why);

    std::vector<Frame> stack_;
    PropertyListTree tree_;
    PropertyListLimits limits_;
    const char* refusal_ = nullptr;
};

}  // namespace ns
