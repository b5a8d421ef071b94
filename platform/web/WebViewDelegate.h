#pragma once

#include <string>

namespace web {

class WebView;

enum class NavigationType { LinkClicked = 0, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// What a web view tells its delegate; every operation is optional.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Asked before any load, the page's own navigations included; no means it never loads.
    virtual bool webViewShouldStartLoadWithRequest(WebView&, const std::string& /*url*/,
                                                   NavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoadWithError(WebView&, int /*errorCode*/) {}
};

}  // namespace web
