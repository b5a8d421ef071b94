/*
 * Checks NavigationPolicy, built from a bundle folder and a list of origins. File URLs pass only
 * when they resolve inside the bundle, whether or not the file exists. Network URLs pass only when
 * scheme, host and port match an origin, and "*." matches subdomains only. The host cases use
 * backslashes, percent-escapes, query, fragment and colon characters placed before a trusted
 * suffix, and each is refused.
 */
#include "platform/web/NavigationPolicy.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TemporaryFolder.h"

namespace {

struct NavigationCase {
    std::string url;  // "{root}" stands for the bundle folder
    bool allowed;
};

class NavigationPolicyTest : public ::testing::TestWithParam<NavigationCase> {
protected:
    testing_support::TemporaryFolder bundle;
};

// Replaces the six-character "{root}" placeholder with the bundle path before asking the policy.
TEST_P(NavigationPolicyTest, LoadsOnlyBundleFilesAndAllowedOrigins) {
    std::filesystem::create_directories(bundle.path() / "www-old");
    std::ofstream(bundle.path() / "www-old/index.html") << "<html></html>";
    const web::NavigationPolicy policy(
        bundle.path(), {"http://127.0.0.1:47810", "https://*.example.com", "https://*.qq.com"});
    auto url = GetParam().url;
    if (auto at = url.find("{root}"); at != std::string::npos) {
        url.replace(at, 6, bundle.path().string());
    }
    EXPECT_EQ(policy.allows(url), GetParam().allowed) << url;
}

// Scheme case does not matter, and the user part before "@" is ignored. The port must match, so
// https on 8443 fails. "*.example.com" matches neither "evilexample.com" nor
// "example.com.evil.org". A file URL with a host, or whose ".." leaves the bundle, is refused.
// javascript: is refused and about:blank is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationPolicyTest,
    ::testing::Values(
        NavigationCase{"file://{root}/www-old/index.html", true},
        NavigationCase{"file://{root}/www-old/missing.html", true},
        NavigationCase{"file://{root}/www-old/../../outside.html", false},
        NavigationCase{"file:///etc/passwd", false},
        NavigationCase{"file://otherhost{root}/www-old/index.html", false},
        NavigationCase{"http://127.0.0.1:47810/zepay/sdkpay?x=1", true},
        NavigationCase{"HTTP://127.0.0.1:47810/", true},
        NavigationCase{"http://127.0.0.1:9999/", false},
        NavigationCase{"http://user@127.0.0.1:47810/", true},
        NavigationCase{"https://pay.example.com/cashier", true},
        NavigationCase{"https://example.com.evil.org/", false},
        NavigationCase{"https://evilexample.com/", false},
        NavigationCase{"http://pay.example.com/", false},
        NavigationCase{"https://pay.qq.com/", true},
        NavigationCase{"https://evil.com\\.qq.com/", false},
        NavigationCase{"https://evil.com\\@x.qq.com/", false},
        NavigationCase{"https://evil.com%5C.qq.com/", false},
        NavigationCase{"https://evil.com?.qq.com/", false},
        NavigationCase{"https://evil.com#.qq.com/", false},
        NavigationCase{"https://x.qq.com:8443/", false},
        NavigationCase{"https://evil.com:.qq.com/", false},
        NavigationCase{"https://qayh:%.qay.qq.com/", false},
        NavigationCase{"javascript:alert(1)", false},
        NavigationCase{"about:blank", true}));

// A bare "*" lets in any network origin, but the bundle-only rule for file URLs still applies.
TEST(NavigationPolicy, WildcardOriginAllowsEveryNetworkPageButNoFileOutsideTheBundle) {
    testing_support::TemporaryFolder bundle;
    const web::NavigationPolicy policy(bundle.path(), {"*"});
    EXPECT_TRUE(policy.allows("https://anything.example/"));
    EXPECT_FALSE(policy.allows("file:///etc/passwd"));
}

}  // namespace
