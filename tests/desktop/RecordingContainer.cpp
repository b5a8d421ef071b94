#include "tests/desktop/RecordingContainer.h"

#include "platform/web/JavaScript.h"
#include "platform/web/WebView.h"

namespace testing_support {

bool RecordingContainer::webViewShouldStartLoadWithRequest(web::WebView& webView, const std::string& url,
                                                           web::NavigationType type) {
    navigations.push_back(url);
    const std::string scheme = "dizuvodova://";
    if (url.starts_with(scheme)) {
        const auto host = url.substr(scheme.size(), url.find('/', scheme.size()) - scheme.size());
        scripts.push_back(web::JavaScript::call("answer", host));
        webView.stringByEvaluatingJavaScriptFromString(scripts.back());
        return false;
    }
    return ContainerViewController::webViewShouldStartLoadWithRequest(webView, url, type);
}

void RecordingContainer::webViewDidStartLoad(web::WebView&) { loadEvents.push_back("start"); }

void RecordingContainer::webViewDidFinishLoad(web::WebView& webView) {
    loadEvents.push_back("finish");
    ContainerViewController::webViewDidFinishLoad(webView);
}

void RecordingContainer::webViewDidFailLoadWithError(web::WebView&, int errorCode) {
    loadEvents.push_back("fail " + std::to_string(errorCode));
}

}  // namespace testing_support
