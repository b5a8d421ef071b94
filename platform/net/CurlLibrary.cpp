/*
 * Loads libcurl at run time with dlopen and resolves each entry point it uses into a CurlLibrary
 * table. This happens once, through a function-local static, and the result (a table or a failure
 * text) is kept for the process. While the load runs, isOpening reports it, and an eventfd that
 * becomes readable when the load ends lets other code wait by polling that descriptor.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>
#include <openssl/ssl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace net {

namespace {

constexpr const char* kLibraryFile = "libcurl.so.4";

// Atomic so that isOpening can be read on another thread while the static initialiser runs.
std::atomic<bool> openingUnderWay{false};

// Makes the eventfd readable for good: it is never read, so every waiter sees it.
void tellOpeningEnded(int descriptor) {
    if (descriptor < 0) return;
    // Adds 1 to the eventfd's count; since the count is never read, the descriptor stays readable.
    const std::uint64_t ended = 1;
    // One write cannot overflow an eventfd's count, so it does not fail.
    [[maybe_unused]] const auto written = write(descriptor, &ended, sizeof ended);
}

// Before libcurl starts OpenSSL: its tables of error texts would take a few hundred kilobytes
// of the window's memory; its errors still carry their codes. libssl comes with libcurl.
void startOpenSslWithoutErrorTexts(void* library) {
    using InitSsl = int(uint64_t, const OPENSSL_INIT_SETTINGS*);
    // Looked up through libcurl's handle; when the symbol is not found, OpenSSL starts with its
    // defaults.
    if (auto* initSsl = reinterpret_cast<InitSsl*>(dlsym(library, "OPENSSL_init_ssl"))) {
        initSsl(OPENSSL_INIT_NO_LOAD_SSL_STRINGS | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
    }
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    return opening().get();
}

const std::string& CurlLibrary::failure() {
    return opening().failure;
}

bool CurlLibrary::isOpening() { return openingUnderWay; }

int CurlLibrary::openedDescriptor() {
    // Starts at 0, so it is not readable until tellOpeningEnded. CLOEXEC keeps it out of child
    // processes. If eventfd fails, the -1 makes tellOpeningEnded do nothing.
    static const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return descriptor;
}

const CurlLibrary::Opening& CurlLibrary::opening() {
    // The lambda runs once; other callers wait until it returns, and a failed open is kept, not
    // tried again.
    static const Opening done = [] {
        openingUnderWay = true;
        openedDescriptor();  // made before a waiter can ask for it
        Opening opened = open();
        openingUnderWay = false;
        tellOpeningEnded(openedDescriptor());
        return opened;
    }();
    return done;
}

CurlLibrary::Opening CurlLibrary::open() {
    void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) return {std::nullopt, std::string("libcurl cannot be opened: ") + dlerror()};
    CurlLibrary curl{};
    CURLcode (*globalInit)(long) = nullptr;
    // The && chain stops at the first missing symbol, and the whole table is then dropped.
    const bool complete =
        Opening::resolve(library, "curl_global_init", globalInit) &&
        Opening::resolve(library, "curl_easy_init", curl.easyInit) &&
        Opening::resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
        Opening::resolve(library, "curl_easy_setopt", curl.easySetopt) &&
        Opening::resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
        Opening::resolve(library, "curl_easy_strerror", curl.easyStrerror) &&
        Opening::resolve(library, "curl_multi_init", curl.multiInit) &&
        Opening::resolve(library, "curl_multi_cleanup", curl.multiCleanup) &&
        Opening::resolve(library, "curl_multi_setopt", curl.multiSetopt) &&
        Opening::resolve(library, "curl_multi_add_handle", curl.multiAddHandle) &&
        Opening::resolve(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
        Opening::resolve(library, "curl_multi_socket_action", curl.multiSocketAction) &&
        Opening::resolve(library, "curl_multi_info_read", curl.multiInfoRead) &&
        Opening::resolve(library, "curl_share_init", curl.shareInit) &&
        Opening::resolve(library, "curl_share_setopt", curl.shareSetopt) &&
        Opening::resolve(library, "curl_share_cleanup", curl.shareCleanup) &&
        Opening::resolve(library, "curl_slist_append", curl.slistAppend) &&
        Opening::resolve(library, "curl_slist_free_all", curl.slistFreeAll) &&
        Opening::resolve(library, "curl_url", curl.url) &&
        Opening::resolve(library, "curl_url_cleanup", curl.urlCleanup) &&
        Opening::resolve(library, "curl_url_set", curl.urlSet) &&
        Opening::resolve(library, "curl_url_get", curl.urlGet) &&
        Opening::resolve(library, "curl_free", curl.free);
    if (!complete)
        return {std::nullopt, std::string(kLibraryFile) + " lacks a function this program calls"};
    startOpenSslWithoutErrorTexts(library);
    // Started only after every symbol has been resolved and OpenSSL has been set up, so a library
    // that lacks functions never gets its global state started.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return {std::nullopt, "libcurl could not be started"};
    // The handle is never closed, so the resolved pointers stay valid for the life of the process.
    return {curl, {}};
}

}  // namespace net
