// Property-list reader on generated structures: the fuzzer's bytes build a tree (deep chains of
// containers past the nesting limit, keys and strings holding U+0000 or bytes that are not
// UTF-8) and write it in both formats with odd counts, sizes, comments and CDATA sections.
// Whatever the reader accepts is nested no deeper than the limit and holds only well-formed
// texts without U+0000; a tree within the limits, written with readable sizes, reads back whole.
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

// Nesting depth and whether every key and string could be stored.
struct Shape {
    std::size_t depth = 0;
    bool textsStorable = true;
};

void measure(const json& value, std::size_t depth, Shape& shape) {
    if (value.is_string()) {
        shape.textsStorable &= !ns::PropertyList::textProblem(value.get_ref<const std::string&>());
        return;
    }
    if (!value.is_structured()) return;
    shape.depth = std::max(shape.depth, depth + 1);
    for (const auto& [key, item] : value.items()) {
        if (value.is_object()) shape.textsStorable &= !ns::PropertyList::textProblem(key);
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
        if (shape.depth > kLimit || !shape.textsStorable) __builtin_trap();
    }
    if (readable && written.depth <= kLimit && written.textsStorable && read != tree)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    FuzzedDataProvider choices(data, size);
    const json tree = deepened(randomValue(choices, 0), choices);
    const Shape written = shapeOf(tree);
    fuzzing::OddPropertyListWriter writer(choices);
    const auto binary = writer.binary(tree);
    check(binary, tree, written, writer.sizesAreReadable());
    check(writer.xml(tree), tree, written, true);
    return 0;
}
