#pragma once

#include <string>

namespace web {
class WebView;
}

namespace testing_support {

// The page's answer to a script ("" for none or a failure), asked of the desktop engine
// directly and waited for (GLib's main context, with a bound): the product itself never reads
// an answer.
std::string evaluateInPage(web::WebView& view, const std::string& script);

}  // namespace testing_support
