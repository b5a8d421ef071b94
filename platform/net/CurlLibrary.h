#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/foundation/OpenedLibrary.h"

namespace net {

// libcurl, opened the first time a transfer needs it instead of when the program starts: with
// the libraries it brings (TLS, LDAP, SSH, RTMP) it would be loaded and bound before `main`,
// on the way to the game's first page. Only curl's header is compiled in; its functions are
// called through these.
struct CurlLibrary {
    // The process's libcurl, opened and started by the first caller on any thread; nullptr
    // where it cannot be opened (failure() says why). Another caller meanwhile waits for it.
    static const CurlLibrary* get();
    static const std::string& failure();
    // Whether a thread is opening the library right now, so that get() would wait for it.
    static bool isOpening();
    // Reads as ready once the library's opening has ended, for a run loop to wait on instead
    // of get(); -1 where no such descriptor could be made. Open for the life of the process.
    static int openedDescriptor();

    CURL* (*easyInit)();
    void (*easyCleanup)(CURL*);
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    const char* (*easyStrerror)(CURLcode);
    CURLM* (*multiInit)();
    CURLMcode (*multiCleanup)(CURLM*);
    CURLMcode (*multiSetopt)(CURLM*, CURLMoption, ...);
    CURLMcode (*multiAddHandle)(CURLM*, CURL*);
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*multiSocketAction)(CURLM*, curl_socket_t, int, int*);
    CURLMsg* (*multiInfoRead)(CURLM*, int*);
    CURLSH* (*shareInit)();
    CURLSHcode (*shareSetopt)(CURLSH*, CURLSHoption, ...);
    CURLSHcode (*shareCleanup)(CURLSH*);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
    CURLU* (*url)();
    void (*urlCleanup)(CURLU*);
    CURLUcode (*urlSet)(CURLU*, CURLUPart, const char*, unsigned int);
    CURLUcode (*urlGet)(const CURLU*, CURLUPart, char**, unsigned int);
    void (*free)(void*);

private:
    using Opening = ns::OpenedLibrary<CurlLibrary>;
    static const Opening& opening();
    static Opening open();
};

}  // namespace net
