#include "platform/net/CookieStorage.h"

#include "platform/net/CurlLibrary.h"

namespace net {

std::shared_ptr<CookieStorage> CookieStorage::shared() {
    static const auto storage = std::make_shared<CookieStorage>();
    return storage;
}

CookieStorage::CookieStorage()
    : curl_(CurlLibrary::get()), share_(curl_ ? curl_->shareInit() : nullptr) {
    // Every transfer runs on the main thread, so the share needs no lock callbacks.
    if (share_) curl_->shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CookieStorage::~CookieStorage() {
    if (share_) curl_->shareCleanup(share_);
}

bool CookieStorage::attach(CURL* easy) const {
    // An empty cookie file name turns the engine on without reading any file.
    return share_ && curl_->easySetopt(easy, CURLOPT_SHARE, share_) == CURLE_OK &&
           curl_->easySetopt(easy, CURLOPT_COOKIEFILE, "") == CURLE_OK;
}

}  // namespace net
