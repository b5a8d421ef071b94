// ns::Value::parse, which refuses containers nested too deep, against nlohmann's plain parse of
// the same text, for the shapes a long server answer takes: a list of small objects, a list of
// numbers and a list of short lists, each of 1, 4 and 16 MB (target: at most 1.5x the plain
// parse, whatever the shape).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/foundation/Value.h"

namespace {

enum class Shape { SmallObjects, Numbers, NestedArrays };

// A JSON array of the shape's elements, the given megabytes long or a few bytes more.
std::string arrayOf(Shape shape, std::size_t megabytes) {
    const char* element = shape == Shape::SmallObjects ? R"({"a":1})"
                          : shape == Shape::Numbers    ? "12345"
                                                       : "[1,2]";
    const std::size_t bytes = megabytes * 1000 * 1000;
    std::string text = "[";
    text.reserve(bytes + 16);
    while (text.size() < bytes) text.append(element).push_back(',');
    text.back() = ']';
    return text;
}

// Made once: the benchmark runs its function several times over.
const std::string& textOf(Shape shape, std::int64_t megabytes) {
    static std::map<std::pair<Shape, std::int64_t>, std::string> texts;
    const auto key = std::pair(shape, megabytes);
    auto found = texts.find(key);
    if (found == texts.end()) {
        found = texts.emplace(key, arrayOf(shape, static_cast<std::size_t>(megabytes))).first;
    }
    return found->second;
}

void BM_ValueParse(benchmark::State& state, Shape shape) {
    const auto& text = textOf(shape, state.range(0));
    for (auto _ : state) {
        auto value = ns::Value::parse(text);
        if (!value) state.SkipWithError("the text was refused");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_PlainParse(benchmark::State& state, Shape shape) {
    const auto& text = textOf(shape, state.range(0));
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void megabytes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("MB")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_ValueParse, small_objects, Shape::SmallObjects)->Apply(megabytes);
BENCHMARK_CAPTURE(BM_PlainParse, small_objects, Shape::SmallObjects)->Apply(megabytes);
BENCHMARK_CAPTURE(BM_ValueParse, numbers, Shape::Numbers)->Apply(megabytes);
BENCHMARK_CAPTURE(BM_PlainParse, numbers, Shape::Numbers)->Apply(megabytes);
BENCHMARK_CAPTURE(BM_ValueParse, nested_arrays, Shape::NestedArrays)->Apply(megabytes);
BENCHMARK_CAPTURE(BM_PlainParse, nested_arrays, Shape::NestedArrays)->Apply(megabytes);

}  // namespace
