#pragma once

#include <string>
#include <vector>

#include "platform/web/ContainerViewController.h"

namespace testing_support {

// The container of the desktop tests: it answers each "dizuvodova" command of the page with
// "answer(<command>);" and keeps what happened: every navigation asked, the scripts it
// evaluated, and the load events.
class RecordingContainer : public web::ContainerViewController {
public:
    bool webViewShouldStartLoadWithRequest(web::WebView& webView, const std::string& url,
                                           web::NavigationType type) override;
    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void webViewDidFailLoadWithError(web::WebView& webView, int errorCode) override;

    std::vector<std::string> navigations;
    std::vector<std::string> scripts;
    std::vector<std::string> loadEvents;
};

}  // namespace testing_support
