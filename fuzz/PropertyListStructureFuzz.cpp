// Property-list reader on generated structures: the fuzzer's bytes build a tree (deep chains of
// containers past the nesting limit, arrays of one text copied around the limits on values and
// on text, keys and strings holding U+0000 or bytes that are not UTF-8) and write it in both
// formats with odd counts, sizes, comments and CDATA sections, the binary one often referring to
// one object for every copy of a text. Whatever the reader accepts is nested no deeper than the
// limit, holds no more values and text than the limits and only well-formed texts without
// U+0000; a tree within the limits, written with readable sizes, reads back whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz/OddPropertyListWriter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

namespace {

using json = nlohmann::json;

constexpr std::size_t kLimit = ns::PropertyList::kMaxDepth;
constexpr std::size_t kMaxValues = ns::PropertyList::kMaxValues;
constexpr std::size_t kMaxTextBytes = ns::PropertyList::kMaxTextBytes;

std::string randomText(FuzzedDataProvider& choices) {
    static const char* const kPieces[] = {"a", "金币",     "<&>",  "]]>",  "\r\n",        " ",
                                          "😀", "</array>", "&#0;", "\xff", "\xed\xa0\x80"};
    std::string text;
    const auto pieces = choices.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < pieces; ++i) {
        const auto piece = choices.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces));
        // One past the pieces: U+0000.
        text += piece == std::size(kPieces) ? std::string(1, '\0') : kPieces[piece];
    }
    return text;
}

json randomValue(FuzzedDataProvider& choices, std::size_t depth) {
    const int kind = choices.ConsumeIntegralInRange(0, depth < 6 ? 6 : 4);
    switch (kind) {
        case 0:
            return randomText(choices);
        case 1:
            return choices.ConsumeIntegral<std::int64_t>();
        case 2:
            return choices.ConsumeBool();
        case 3: {
            const double real = choices.ConsumeFloatingPoint<double>();
            return std::isfinite(real) ? real : 0.5;
        }
        case 4:
            return json::array();
        case 5: {
            json array = json::array();
            for (int i = choices.ConsumeIntegralInRange(0, 4); i > 0; --i)
                array.push_back(randomValue(choices, depth + 1));
            return array;
        }
        default: {
            json object = json::object();
            for (int i = choices.ConsumeIntegralInRange(0, 4); i > 0; --i)
                object[randomText(choices)] = randomValue(choices, depth + 1);
            return object;
        }
    }
}

// The tree with one text copied after it, so many times that the copies come near the limit on
// values (a short text) or on text (a long one) or pass it.
json widened(json value, FuzzedDataProvider& choices) {
    const bool manyValues = choices.ConsumeBool();
    const auto length = manyValues ? choices.ConsumeIntegralInRange<std::size_t>(0, 4)
                                   : choices.ConsumeIntegralInRange<std::size_t>(1024, 65536);
    const std::size_t around = manyValues ? kMaxValues : kMaxTextBytes / length;
    const std::size_t copies = choices.ConsumeIntegralInRange<std::size_t>(around - 4, around + 2);
    const json text = std::string(length, 'w') + randomText(choices);
    json wide = json::array({std::move(value)});
    wide.get_ref<json::array_t&>().reserve(copies + 1);
    for (std::size_t copy = 0; copy < copies; ++copy) wide.push_back(text);
    return wide;
}

// The tree inside a chain of arrays or one-member dictionaries: short, around the limit, or
// now and then far past it.
json deepened(json value, FuzzedDataProvider& choices) {
    std::size_t levels = 0;
    switch (choices.ConsumeIntegralInRange(0, 7)) {
        case 0:
        case 1:
        case 2:
            levels = choices.ConsumeIntegralInRange<std::size_t>(kLimit - 4, kLimit + 2);
            break;
        case 3:
            levels = choices.ConsumeIntegralInRange<std::size_t>(0, 1000);
            break;
        default:
            levels = choices.ConsumeIntegralInRange<std::size_t>(0, 4);
    }
    const bool dictionaries = choices.ConsumeBool();
    for (std::size_t i = 0; i < levels; ++i) {
        json outer = dictionaries ? json::object() : json::array();
        if (dictionaries) {
            outer["k"] = std::move(value);
        } else {
            outer.push_back(std::move(value));
        }
        value = std::move(outer);
    }
    return value;
}

// Nesting depth, values, bytes of keys and strings, and whether every one could be stored.
struct Shape {
    std::size_t depth = 0;
    std::size_t values = 0;
    std::size_t textBytes = 0;
    bool textsStorable = true;

    bool withinLimits() const {
        return depth <= kLimit && values <= kMaxValues && textBytes <= kMaxTextBytes;
    }
};

void measureText(const std::string& text, Shape& shape) {
    shape.textBytes += text.size();
    shape.textsStorable &= !ns::PropertyList::textProblem(text);
}

void measure(const json& value, std::size_t depth, Shape& shape) {
    ++shape.values;
    if (value.is_string()) return measureText(value.get_ref<const std::string&>(), shape);
    if (!value.is_structured()) return;
    shape.depth = std::max(shape.depth, depth + 1);
    for (const auto& [key, item] : value.items()) {
        if (value.is_object()) measureText(key, shape);
        measure(item, depth + 1, shape);
    }
}

Shape shapeOf(const json& value) {
    Shape shape;
    measure(value, 0, shape);
    return shape;
}

void check(const std::string& bytes, const json& tree, const Shape& written, bool readable) {
    const auto read = ns::PropertyList::parse(bytes);
    if (read) {
        const Shape shape = shapeOf(*read);
        if (!shape.withinLimits() || !shape.textsStorable) __builtin_trap();
    }
    if (readable && written.withinLimits() && written.textsStorable && read != tree)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    FuzzedDataProvider choices(data, size);
    json tree = randomValue(choices, 0);
    // Now and then, as they are slow. Out of bytes the provider gives the lowest choice, so that
    // is not the one that widens.
    const bool wide = choices.ConsumeIntegralInRange(0, 31) == 31;
    if (wide) tree = widened(std::move(tree), choices);
    tree = deepened(std::move(tree), choices);
    const Shape written = shapeOf(tree);
    fuzzing::OddPropertyListWriter writer(choices);
    const auto binary = writer.binary(tree);
    check(binary, tree, written, writer.sizesAreReadable());
    // XML shares no text: a wide list there is only a large file, refused by the same counts.
    if (!wide) check(writer.xml(tree), tree, written, true);
    return 0;
}
