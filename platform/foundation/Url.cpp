/*
 * Splits an absolute URL into scheme, authority, host, port, path, path components and query. It
 * refuses texts whose parts would be ambiguous, and it provides byte-wise percent escaping and
 * checked decoding. parse cuts the text from the right in order: fragment, then query, then
 * authority. It decodes the host and each path segment on its own through percentDecode. The first
 * broken escape refuses the whole URL.
 */
#include "platform/foundation/Url.h"

#include <utility>

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

namespace ns {

namespace {

// Kept as-is by percentEscapeKeepingReserved. "%" is among them, so existing escapes are not
// escaped again.
constexpr std::string_view kReserved = "!*'();:@&=+$,/?%#[]";

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isUnreserved(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (isAsciiDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works byte by byte, so a multi-byte UTF-8 character is escaped per byte: "é" becomes "%C3%A9"
// and a blank becomes "%20".
std::string escapeExcept(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (isUnreserved(c) || keep.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

bool hasBlankOrControl(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass, so non-ASCII UTF-8 text is accepted as written.
        if (byte <= 0x20 || byte == 0x7F) return true;
    }
    return false;
}

// Scheme letters up to the first ":"; nothing when the text does not start with a scheme.
std::optional<std::string_view> schemeOf(std::string_view text) {
    const auto colon = text.find(':');
    // The scheme must start with a letter, so "1a:b" and ":x" have none.
    if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(text[0])) {
        return std::nullopt;
    }
    // Any blank, "/" or "?" before the first colon refuses the scheme, so a relative "a/b:c" is
    // not read as scheme "a/b".
    for (const char c : text.substr(0, colon)) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') {
            return std::nullopt;
        }
    }
    return text.substr(0, colon);
}

// An authority without any "user@" in front of the host.
std::string_view hostAndPortOf(std::string_view authority) {
    // rfind takes the last "@", so in "a@b@host" the host part is "host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    return authority;
}

// The host inside an authority: after any "user@", before any ":port", without IPv6 brackets.
std::string_view hostOf(std::string_view authority) {
    authority = hostAndPortOf(authority);
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        // "[::1]:80" gives "::1". An unclosed "[::1" gives everything after the bracket.
        return authority.substr(1, close == std::string_view::npos ? close : close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

// After the host's ":"; "" when none.
std::string_view portOf(std::string_view authority) {
    authority = hostAndPortOf(authority);
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return {};
        // Skips past the bracket so that the colons inside an IPv6 address are not taken for the
        // port: "[::1]:80" gives "80".
        authority.remove_prefix(close + 1);
    }
    const auto colon = authority.find(':');
    return colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1);
}

// The path split at every "/", less the empty piece before a leading "/" and after a trailing
// one; nothing when only slashes remain ("/", "//").
std::vector<std::string_view> segmentsOf(std::string_view path) {
    std::vector<std::string_view> segments;
    if (path.starts_with('/')) path.remove_prefix(1);
    // Example: "/a//b/" becomes "a//b" and splits into "a", "" and "b".
    if (path.ends_with('/')) path.remove_suffix(1);
    if (path.empty()) return segments;
    for (;;) {
        const auto slash = path.find('/');
        segments.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return segments;
        path.remove_prefix(slash + 1);
    }
}

std::nullopt_t refuseBrokenEscape() {
    log("url: refused a URL with a broken percent escape");
    return std::nullopt;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    const auto scheme = schemeOf(text);
    if (!scheme || hasBlankOrControl(text)) {
        log("url: refused a text that is not an absolute URL");
        return std::nullopt;
    }
    // Skips the scheme and its colon. schemeOf found a colon, so the size is within the text.
    std::string_view rest = text.substr(scheme->size() + 1);
    // The fragment is dropped before the query is looked for, so a "?" inside the fragment is not
    // taken as a query.
    rest = rest.substr(0, rest.find('#'));
    std::string_view query;
    if (const auto mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    std::string_view authority;
    // Without "//" there is no authority: "mailto:x@y" has path "x@y" with the single component
    // "x@y" and no leading "/".
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }

    // Each segment is decoded once, and the path joined from them: neither an escape nor a
    // UTF-8 sequence can span a "/", so this is the whole path decoded.
    Url url;
    auto decodedHost = percentDecode(hostOf(authority));
    // Only the host is decoded. The authority and port keep their escapes as written.
    if (!decodedHost) return refuseBrokenEscape();
    if (rest.starts_with('/')) {
        url.pathComponents_.push_back("/");
        url.path_ = "/";
    }
    bool first = true;
    for (const auto segment : segmentsOf(rest)) {
        auto decoded = percentDecode(segment);
        if (!decoded) return refuseBrokenEscape();
        // The first segment gets no "/" before it, because the leading "/" was already written
        // above.
        if (!std::exchange(first, false)) url.path_ += '/';
        url.path_ += *decoded;
        url.pathComponents_.push_back(std::move(*decoded));
    }
    if (rest.size() > 1 && rest.ends_with('/')) url.path_ += '/';
    url.absoluteString_ = text;
    url.scheme_ = *scheme;
    url.authority_ = authority;
    url.host_ = std::move(*decodedHost);
    url.port_ = portOf(authority);
    url.query_ = query;
    return url;
}

std::string Url::percentEscape(std::string_view text) {
    return escapeExcept(text, {});
}

std::string Url::percentEscapeKeepingReserved(std::string_view text) {
    return escapeExcept(text, kReserved);
}

std::optional<std::string> Url::percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        // Needs two characters after the "%": "%4" at the end is refused, while "%41" with at 0
        // and size 3 passes.
        if (at + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[at + 1]);
        const int low = hexValue(text[at + 2]);
        // A zero byte would cut the text short wherever it reaches a C interface (file names).
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        at += 2;
    }
    // Escapes may produce bytes of a UTF-8 sequence, so the check runs on the finished text: "%C3"
    // alone is refused, "%C3%A9" is kept.
    if (!Text::isWellFormedUtf8(decoded)) return std::nullopt;
    return decoded;
}

}  // namespace ns
