/*
 * Writes a JSON value in two passes. check walks it, counting values and text as the readers do,
 * and notes the first part without a property-list form and the first limit passed. Only when
 * neither was noted does build make libplist's tree, which bytesOf serializes and copies out.
 */
#include "platform/foundation/PropertyListWriter.h"

#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/foundation/Log.h"

namespace ns {

namespace {

using json = nlohmann::json;
using Outcome = PropertyList::Serialized::Outcome;

}  // namespace

void PropertyListWriter::PlistFree::operator()(void* node) const {
    plist_free(node);
}

PropertyList::Serialized PropertyListWriter::write(const json& value, PropertyList::Format format) {
    PropertyListWriter writer;
    writer.check(value, 0);
    // A form problem is reported ahead of a limit problem: check keeps walking past the limits but
    // stops at a missing form.
    if (writer.formProblem_) {
        log(std::string("property list: refused a value without a property-list form: ") +
            writer.formProblem_);
        return {Outcome::NoPropertyListForm, {}};
    }
    if (writer.limitProblem_) {
        log(std::string("property list: refused a value: ") + writer.limitProblem_);
        return {Outcome::PastTheLimits, {}};
    }
    return bytesOf(build(value).get(), format);
}

void PropertyListWriter::check(const json& value, std::size_t depth) {
    if (formProblem_) return;
    // Counted before the switch, so each container and the root count as one value each, as the
    // readers count them.
    noteLimit(limits_.countValue());
    switch (value.type()) {
        case json::value_t::object:
            // A container past the depth sets formProblem_, so its members are not walked.
            if (!opensWithin(depth)) return;
            for (const auto& [key, member] : value.items()) {
                // A key is checked and counted at every object that holds it, as a reader counts
                // it at each reference.
                checkText(key);
                check(member, depth + 1);
            }
            return;
        case json::value_t::array:
            if (!opensWithin(depth)) return;
            for (const auto& item : value) check(item, depth + 1);
            return;
        case json::value_t::string:
            checkText(value.get_ref<const std::string&>());
            return;
        case json::value_t::number_unsigned:
            // Above the signed range the value would read back negative.
            if (value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                // For example, 2^63 = 9,223,372,036,854,775,808 is one past the largest 8-byte
                // signed integer and is refused.
                formProblem_ = "an integer past 8 signed bytes";
            }
            return;
        case json::value_t::boolean:
        case json::value_t::number_integer:
        case json::value_t::number_float:
            return;
        default:
            // Every type not handled above, null among them, has no property-list form.
            formProblem_ = "a null";
            return;
    }
}

bool PropertyListWriter::opensWithin(std::size_t depth) {
    // The root is at depth 0, so containers at depths 0 to 255 (256 levels) pass, and one at depth
    // 256 is refused.
    if (depth < PropertyList::kMaxDepth) return true;
    formProblem_ = "nested too deep";
    return false;
}

void PropertyListWriter::checkText(std::string_view text) {
    // Text without a form is not counted, since the walk stops there anyway.
    if (const char* problem = PropertyList::textProblem(text)) {
        formProblem_ = problem;
        return;
    }
    noteLimit(limits_.countText(text));
}

void PropertyListWriter::noteLimit(const char* problem) {
    // Only the first limit problem is kept; a later null result must not clear it.
    if (!limitProblem_) limitProblem_ = problem;
}

// The value as libplist's tree; it was checked, so every part has a form.
PropertyListWriter::PlistPtr PropertyListWriter::build(const json& value) {
    switch (value.type()) {
        case json::value_t::object: {
            PlistPtr dictionary(plist_new_dict());
            for (const auto& [key, member] : value.items()) {
                // release hands the child to the dictionary, so the root's PlistPtr alone frees
                // the whole tree.
                plist_dict_set_item(dictionary.get(), key.c_str(), build(member).release());
            }
            return dictionary;
        }
        case json::value_t::array: {
            PlistPtr list(plist_new_array());
            for (const auto& item : value) {
                plist_array_append_item(list.get(), build(item).release());
            }
            return list;
        }
        case json::value_t::string:
            return PlistPtr(plist_new_string(value.get_ref<const std::string&>().c_str()));
        case json::value_t::boolean:
            return PlistPtr(plist_new_bool(value.get<bool>() ? 1 : 0));
        case json::value_t::number_integer:
            return PlistPtr(plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>())));
        case json::value_t::number_unsigned:
            return PlistPtr(plist_new_uint(value.get<std::uint64_t>()));
        default:
            return PlistPtr(plist_new_real(value.get<double>()));
    }
}

PropertyList::Serialized PropertyListWriter::bytesOf(void* root, PropertyList::Format format) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    if (format == PropertyList::Format::Binary) {
        plist_to_bin(root, &bytes, &length);
    } else {
        plist_to_xml(root, &bytes, &length);
    }
    // bytes stays null when libplist wrote nothing.
    if (!bytes) {
        log("property list: libplist wrote nothing");
        return {Outcome::WriterFailed, {}};
    }
    // The bytes are copied out before libplist's buffer is freed with the free function that
    // matches the format.
    PropertyList::Serialized written{Outcome::Written, std::string(bytes, length)};
    if (format == PropertyList::Format::Binary) {
        plist_to_bin_free(bytes);
    } else {
        plist_to_xml_free(bytes);
    }
    return written;
}

}  // namespace ns
