#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fuzzing {

// Writes any JSON value as a property list the way an odd but honest writer might, or a hostile
// one: counts in the marker or as integers of 1 to 16 bytes, ASCII or UTF-16 texts, offset and
// reference sizes from the smallest that fits up to 16 bytes (or any byte at all), and in XML
// comments and CDATA sections holding closing tags. Keys and strings are written as they are,
// U+0000 and bytes that are not UTF-8 too. A binary list may write each text once and refer to
// it from every place that holds it, as the format allows. The fuzzer's bytes make every choice.
class OddPropertyListWriter {
public:
    explicit OddPropertyListWriter(FuzzedDataProvider& choices) : choices_(choices) {}

    std::string binary(const nlohmann::json& value);
    std::string xml(const nlohmann::json& value);
    // Whether the last binary list's offset and reference sizes are ones a reader may take.
    bool sizesAreReadable() const { return sizesAreReadable_; }

private:
    struct Object {
        std::string head;  // the marker, its count and a scalar's bytes
        std::vector<std::uint64_t> references;
    };

    std::uint64_t addObject(const nlohmann::json& value);
    std::uint64_t addText(const std::string& text);
    std::string marker(unsigned char type, std::uint64_t count);
    std::size_t chooseSize(std::uint64_t largest);
    void writeXml(const nlohmann::json& value, std::string& out);
    void writeXmlText(const char* element, const std::string& text, std::string& out);
    std::string hidingPlace();

    FuzzedDataProvider& choices_;
    std::vector<Object> objects_;
    bool sizesAreReadable_ = true;
    bool sharesTexts_ = false;
    std::map<std::string, std::uint64_t> writtenTexts_;
};

}  // namespace fuzzing
