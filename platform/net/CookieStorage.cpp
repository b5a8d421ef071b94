#include "platform/net/CookieStorage.h"

namespace net {

std::shared_ptr<CookieStorage> CookieStorage::shared() {
    static const auto storage = std::make_shared<CookieStorage>();
    return storage;
}

CookieStorage::CookieStorage() : share_(curl_share_init()) {
    // Every transfer runs on the main thread, so the share needs no lock callbacks.
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CookieStorage::~CookieStorage() {
    curl_share_cleanup(share_);
}

bool CookieStorage::attach(CURL* easy) const {
    // An empty cookie file name turns the engine on without reading any file.
    return curl_easy_setopt(easy, CURLOPT_SHARE, share_) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "") == CURLE_OK;
}

}  // namespace net
