#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

// An absolute URL split into the parts the application reads. Parsing is strict about what
// would make the parts ambiguous (no scheme, blanks or control characters, a broken percent
// escape, escapes that decode to a zero byte or to ill-formed UTF-8) and refuses such texts.
class Url {
public:
    static std::optional<Url> parse(std::string_view text);

    // The text the URL was parsed from.
    const std::string& absoluteString() const { return absoluteString_; }
    // As written (case kept).
    const std::string& scheme() const { return scheme_; }
    // Between "//" and the path, query or fragment, as written; "" when none.
    const std::string& authority() const { return authority_; }
    // Without user information and port, percent escapes decoded, case kept; "" when none.
    const std::string& host() const { return host_; }
    // After the host's ":", as written; "" when none.
    const std::string& port() const { return port_; }
    // Percent escapes decoded; "" when none.
    const std::string& path() const { return path_; }
    // "/" first when the path is absolute, then each segment decoded on its own (an escaped
    // "/" stays inside its segment); empty segments keep their place, a trailing "/" adds
    // nothing. Empty when there is no path.
    const std::vector<std::string>& pathComponents() const { return pathComponents_; }
    // After "?" up to any "#", as written; "" when none.
    const std::string& query() const { return query_; }

    // UTF-8 percent escaping of everything except ASCII letters, digits and "-._~": what the
    // platform escapes plus "!*'();:@&=+$,/?%#[]". A blank becomes %20.
    static std::string percentEscape(std::string_view text);
    // The platform's standard escaping: as percentEscape, but the reserved characters
    // "!*'();:@&=+$,/?%#[]" stay as they are.
    static std::string percentEscapeKeepingReserved(std::string_view text);
    // Nothing when an escape is broken, decodes to a zero byte, or the bytes are not
    // well-formed UTF-8.
    static std::optional<std::string> percentDecode(std::string_view text);

private:
    std::string absoluteString_;
    std::string scheme_;
    std::string authority_;
    std::string host_;
    std::string port_;
    std::string path_;
    std::vector<std::string> pathComponents_;
    std::string query_;
};

}  // namespace ns
