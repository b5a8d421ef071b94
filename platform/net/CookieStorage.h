#pragma once

#include <curl/curl.h>

#include <memory>

namespace net {

struct CurlLibrary;

// The one cookie store of the process: it accepts every cookie and every connection reads
// and writes it. Kept in memory for the life of the process. Main thread only.
class CookieStorage {
public:
    static std::shared_ptr<CookieStorage> shared();

    CookieStorage();
    ~CookieStorage();
    CookieStorage(const CookieStorage&) = delete;
    CookieStorage& operator=(const CookieStorage&) = delete;

    // Turns curl's cookie engine on for the transfer and points it at this store.
    bool attach(CURL* easy) const;

private:
    const CurlLibrary* curl_;
    CURLSH* share_;  // nullptr where libcurl cannot be opened
};

}  // namespace net
