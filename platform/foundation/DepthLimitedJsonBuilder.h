#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ns {

// Builds the value of a JSON text from nlohmann's parse events (json::sax_parse), as its own
// parser does, but stops the parse at a container that would open past a depth. Nlohmann's way
// to watch the depth, a parser callback, rescans the parent container at the end of every
// object, which makes a long list of small objects cost quadratic time; this costs what a plain
// parse costs. One text per builder.
class DepthLimitedJsonBuilder {
public:
    using json = nlohmann::json;

    // A container may open while fewer than `deepestNesting` containers are open: the text's
    // outermost container is at depth 0.
    explicit DepthLimitedJsonBuilder(std::size_t deepestNesting)
        : deepestNesting_(deepestNesting) {}

    // The value built; whole only when the parse it was given to returned true.
    json take() { return std::move(root_); }

    // The parser's events; false stops the parse.
    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(json::number_integer_t value) { return add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return add(value); }
    bool number_float(json::number_float_t value, const std::string&) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(json::binary_t& value) { return add(std::move(value)); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool key(std::string& name);
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    template <typename Value>
    bool add(Value&& value) {
        place(json(std::forward<Value>(value)));
        return true;
    }
    json& place(json value);
    bool open(json::value_t type);
    bool close();

    std::size_t deepestNesting_;
    json root_;
    // The containers still open, outermost first. Each lives in its parent, which gains no
    // element while it is open, so the pointers stay valid.
    std::vector<json*> open_;
    json* member_ = nullptr;  // the slot the object's next value fills
};

}  // namespace ns
