/*
 * Specifies how ns::Url parses app command links and ordinary URLs. parse returns an empty
 * optional for refused text. An accepted Url reports its original text, scheme, host, authority,
 * port, decoded path and components, and raw query. The file also fixes the output of
 * percentEscape and percentEscapeKeepingReserved, and checks that percentDecode inverts
 * percentEscape and refuses broken escapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Url.h"

namespace {

using Components = std::vector<std::string>;

// One accepted text and the parts expected from it. components starts with "/" whenever the path
// is rooted.
struct ParseCase {
    std::string text;
    std::string scheme;
    std::string host;
    Components components;
    std::string query;
};

TEST(Url, SplitsCommandUrlsIntoHostComponentsAndQuery) {
    // Each component is decoded on its own, so %2F becomes a slash inside one component rather
    // than a split. An empty segment between slashes is kept, but a trailing slash adds nothing.
    // The query drops the fragment and stays escaped. The host loses user info, port and IPv6
    // brackets but keeps its case.
    const std::vector<ParseCase> cases = {
        {"dizuvodova://AudioPalyer/playSystem/true/stop/a.mp3",
         "dizuvodova",
         "AudioPalyer",
         {"/", "playSystem", "true", "stop", "a.mp3"},
         ""},
        {"dizuvodova://iap.action/600/6/abc/12345",
         "dizuvodova",
         "iap.action",
         {"/", "600", "6", "abc", "12345"},
         ""},
        {"dizuvodova://everLaunched", "dizuvodova", "everLaunched", {}, ""},
        {"dizuvodova://login/", "dizuvodova", "login", {"/"}, ""},
        {"dizuvodova://iap.action/600/%E9%87%91%E5%B8%81/a%20b/x%2Fy",
         "dizuvodova",
         "iap.action",
         {"/", "600", "金币", "a b", "x/y"},
         ""},
        {"dizuvodova://iap.action/600//abc/",
         "dizuvodova",
         "iap.action",
         {"/", "600", "", "abc"},
         ""},
        {"dizuvodova://safepay/?%7B%22memo%22%7D#top",
         "dizuvodova",
         "safepay",
         {"/"},
         "%7B%22memo%22%7D"},
        {"http://user:pw@Example.COM:8080/a/b?x=1&y=2",
         "http",
         "Example.COM",
         {"/", "a", "b"},
         "x=1&y=2"},
        {"http://[::1]:8080/", "http", "::1", {"/"}, ""},
        {"mailto:someone", "mailto", "", {"someone"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = ns::Url::parse(c.text);
        ASSERT_TRUE(url.has_value());
        // absoluteString gives back the text exactly as passed in, not a normalised form.
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->pathComponents(), c.components);
        EXPECT_EQ(url->query(), c.query);
    }
}

TEST(Url, AuthorityAndPortAreKeptAsWritten) {
    struct Case {
        std::string text;
        std::string authority;
        std::string port;
    };
    // The authority is the raw text after "//" up to the path, query or fragment, and a backslash
    // does not end it. port is empty when none is written.
    const std::vector<Case> cases = {
        {"http://user:pw@Example.COM:8080/a", "user:pw@Example.COM:8080", "8080"},
        {"http://[::1]:8080/", "[::1]:8080", "8080"},
        {"http://[::1]/", "[::1]", ""},
        {"https://evil.com\\@x.qq.com?a=/#b", "evil.com\\@x.qq.com", ""},
        {"dizuvodova://login/", "login", ""},
        {"mailto:someone", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = ns::Url::parse(c.text);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->authority(), c.authority);
        EXPECT_EQ(url->port(), c.port);
    }
}

TEST(Url, PathIsDecodedWholeWithEverySlashKept) {
    const std::pair<const char*, const char*> cases[] = {
        {"dizuvodova://set.lang/a%20b/c", "/a b/c"},
        {"dizuvodova://h/x%2Fy//z/", "/x/y//z/"},
        {"dizuvodova://h/", "/"},
        {"dizuvodova://h//", "//"},
        {"dizuvodova://h///a", "///a"},
        {"dizuvodova://h", ""},
        {"mailto:a/b%21/", "a/b!/"},
    };
    // path decodes escapes but never splits or collapses slashes, so doubled slashes and %2F both
    // appear as plain slashes. A URL with no path gives an empty string.
    for (const auto& [text, path] : cases) {
        const auto url = ns::Url::parse(text);
        ASSERT_TRUE(url.has_value()) << text;
        EXPECT_EQ(url->path(), path) << text;
    }
}

TEST(Url, RefusesTextsThatAreNotWellFormedUrls) {
    // Refused texts include ones with no scheme, a scheme starting with a digit, raw whitespace, a
    // bad or short escape, an escaped zero byte, escapes that do not form valid text, and a bad
    // escape in the host.
    const std::vector<std::string> refused = {
        "",
        "no scheme here",
        "://host/path",
        "1abc://host",
        "dizuvodova://host/a b",
        "dizuvodova://host/a\tb",
        "dizuvodova://host/%zz",
        "dizuvodova://host/%4",
        "dizuvodova://host/%00.mp3",
        "dizuvodova://host/%FF%FE",
        "dizuvodova://ho%ZZst/",
    };
    for (const auto& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ns::Url::parse(text).has_value());
    }
}

TEST(Url, PercentEscapeLeavesOnlyUnreservedCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a b%", "a%20b%25"},
        {"x&1", "x%261"},
        {"金", "%E9%87%91"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"\"<>\\^`{|}\n", "%22%3C%3E%5C%5E%60%7B%7C%7D%0A"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) {
        // Each escaped case must decode back to the original, so the two functions round-trip.
        EXPECT_EQ(ns::Url::percentEscape(text), escaped) << text;
        EXPECT_EQ(ns::Url::percentDecode(escaped), text) << escaped;
    }
}

TEST(Url, StandardEscapeKeepsReservedCharacters) {
    // Reserved characters such as : , & = / # and even % stay as written. Only the quotes, braces,
    // space and non-ASCII bytes are escaped.
    EXPECT_EQ(ns::Url::percentEscapeKeepingReserved(R"({"a":"b c","d":"金&x=1/#%"})"),
              R"(%7B%22a%22:%22b%20c%22,%22d%22:%22%E9%87%91&x=1/#%%22%7D)");
}

TEST(Url, DecodeKeepsPlusAndRefusesBrokenEscapes) {
    // A plus stays a plus rather than becoming a space. A dangling % or escapes that do not decode
    // to well-formed text give an empty optional.
    EXPECT_EQ(ns::Url::percentDecode("a+b%2b"), "a+b+");
    EXPECT_FALSE(ns::Url::percentDecode("50%").has_value());
    EXPECT_FALSE(ns::Url::percentDecode("%C3").has_value());
}

}  // namespace
