/*
 * Stands in for a web engine in tests. Loads and scripted navigations both pass the WebView's
 * engineShouldNavigate check and are recorded only when allowed. Scripts are kept and passed to an
 * optional observer, and a test ends loads through finishLoad or failLoad. Snapshots are a blank
 * PNG made at once with cairo.
 */
#include "platform/web/HeadlessWebViewBackend.h"

#include <cairo.h>

#include <algorithm>

#include "platform/web/WebView.h"

namespace web {

namespace {

// cairo's PNG writer calls this with each chunk of output; closure is the target string.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A white picture of the view's size: the headless engine draws no page.
std::string blankPng(int width, int height) {
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, appendToString, &png);
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace

void HeadlessWebViewBackend::load(const std::string& url) {
    // A load from code counts as NavigationType::Other but goes through the same check as a page
    // navigation.
    navigate(url, NavigationType::Other);
}

void HeadlessWebViewBackend::stopLoading() {}

void HeadlessWebViewBackend::evaluateScript(const std::string& script) {
    scripts_.push_back(script);
    if (observer_) observer_(script);
}

void HeadlessWebViewBackend::snapshotPng(SnapshotCompletion completion) {
    if (!snapshotsAvailable_) return completion(std::nullopt);
    const auto size = view_.bounds().size;
    // Sizes are truncated and kept at least 1, so a 0 by 0 view gives a 1 by 1 image and a width
    // of 320.7 gives 320.
    completion(blankPng(std::max(1, static_cast<int>(size.width)), std::max(1, static_cast<int>(size.height))));
}

bool HeadlessWebViewBackend::navigate(const std::string& url, NavigationType type) {
    if (!view_.engineShouldNavigate(url, type)) return false;
    loadedUrls_.push_back(url);
    view_.engineDidStartLoad(url);
    return true;
}

void HeadlessWebViewBackend::finishLoad() { view_.engineDidFinishLoad(); }

void HeadlessWebViewBackend::failLoad(int errorCode) { view_.engineDidFailLoad(errorCode); }

}  // namespace web
