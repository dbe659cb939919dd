// The functions of libcurl that Xerces calls, under libcurl's own names, so that the linker settles Xerces' calls
// into them here. Xerces fetches remote entities through libcurl, and our reader never lets it fetch one (every
// outside entity reads as empty), yet Xerces starts libcurl as it starts. Linked to Xerces, libcurl and the twenty
// libraries that it brings (GnuTLS, Kerberos, LDAP, SSH and their kin) were loaded, relocated and bound at every
// start of the program. Here libcurl is loaded when Xerces first asks for a transfer, and each call goes on to the
// library's own function of that name. Xerces starts libcurl once, as it starts: that start is kept for the load.
// The functions are the program's own, not exported, so any other library that links libcurl still finds libcurl.

#include "core/files/PWLibraryFunctions.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <sys/select.h>

namespace {

using Handle = void;
using SList = void;
using Message = void;

/// Results, as libcurl numbers them.
constexpr int kEasyFailedInit = 2; // CURLE_FAILED_INIT
constexpr int kMultiBadHandle = 1; // CURLM_BAD_HANDLE
/// libcurl reads an option's value by the option's number: below these, a long, a pointer, a function, an offset.
constexpr int kFirstObjectOption = 10000;
constexpr int kFirstFunctionOption = 20000;
constexpr int kFirstOffsetOption = 30000;

using Function = void (*)();

struct CurlFunctions {
    int (*globalInit)(long) = nullptr;
    void (*globalCleanup)() = nullptr;
    Handle* (*easyInit)() = nullptr;
    void (*easyCleanup)(Handle*) = nullptr;
    int (*easySetopt)(Handle*, int, ...) = nullptr;
    int (*easyGetinfo)(Handle*, int, ...) = nullptr;
    Handle* (*multiInit)() = nullptr;
    int (*multiCleanup)(Handle*) = nullptr;
    int (*multiAddHandle)(Handle*, Handle*) = nullptr;
    int (*multiRemoveHandle)(Handle*, Handle*) = nullptr;
    int (*multiPerform)(Handle*, int*) = nullptr;
    int (*multiFdset)(Handle*, fd_set*, fd_set*, fd_set*, int*) = nullptr;
    int (*multiTimeout)(Handle*, long*) = nullptr;
    Message* (*multiInfoRead)(Handle*, int*) = nullptr;
    SList* (*slistAppend)(SList*, const char*) = nullptr;
    void (*slistFreeAll)(SList*) = nullptr;
};

/// Whether Xerces has started libcurl, and what it asked of the start, while the library was not yet loaded.
std::atomic<bool> gStarted{false};
std::atomic<long> gStartFlags{0};
/// Whether the library has been loaded, and its functions found.
std::atomic<bool> gLoaded{false};

std::optional<CurlFunctions> Load() {
    CurlFunctions curl;
    PWLibraryFunctions functions("libcurl-gnutls.so.4");
    functions.Bind(curl.globalInit, "curl_global_init");
    functions.Bind(curl.globalCleanup, "curl_global_cleanup");
    functions.Bind(curl.easyInit, "curl_easy_init");
    functions.Bind(curl.easyCleanup, "curl_easy_cleanup");
    functions.Bind(curl.easySetopt, "curl_easy_setopt");
    functions.Bind(curl.easyGetinfo, "curl_easy_getinfo");
    functions.Bind(curl.multiInit, "curl_multi_init");
    functions.Bind(curl.multiCleanup, "curl_multi_cleanup");
    functions.Bind(curl.multiAddHandle, "curl_multi_add_handle");
    functions.Bind(curl.multiRemoveHandle, "curl_multi_remove_handle");
    functions.Bind(curl.multiPerform, "curl_multi_perform");
    functions.Bind(curl.multiFdset, "curl_multi_fdset");
    functions.Bind(curl.multiTimeout, "curl_multi_timeout");
    functions.Bind(curl.multiInfoRead, "curl_multi_info_read");
    functions.Bind(curl.slistAppend, "curl_slist_append");
    functions.Bind(curl.slistFreeAll, "curl_slist_free_all");
    std::optional<CurlFunctions> bound = functions.Finish(curl);
    if (!bound) {
        // A fetch may first run on any thread, and only the main thread posts to the log.
        fmt::print(stderr, "Remote files cannot be fetched: {}\n", functions.GetFailure());
        return bound;
    }
    if (gStarted)
        bound->globalInit(gStartFlags);
    return bound;
}

/// The library's functions, loaded at the first call that needs them; null when they cannot be had.
const CurlFunctions* Curl() {
    static const std::optional<CurlFunctions> curl = Load();
    return curl ? &*curl : nullptr;
}

/// The library's functions if they have been loaded already.
const CurlFunctions* LoadedCurl() {
    return gLoaded.load() ? Curl() : nullptr;
}

/// The library's functions, loading them if need be.
const CurlFunctions* LoadCurl() {
    const CurlFunctions* curl = Curl();
    gLoaded = curl != nullptr;
    return curl;
}

} // namespace

extern "C" {

// Until the library is loaded, its start is noted, and made as it loads.
__attribute__((visibility("hidden"))) int curl_global_init(long flags) {
    if (const CurlFunctions* curl = LoadedCurl())
        return curl->globalInit(flags);
    gStartFlags = flags;
    gStarted = true;
    return 0;
}

__attribute__((visibility("hidden"))) void curl_global_cleanup() {
    if (const CurlFunctions* curl = LoadedCurl())
        curl->globalCleanup();
    gStarted = false;
}

__attribute__((visibility("hidden"))) Handle* curl_easy_init() {
    const CurlFunctions* curl = LoadCurl();
    return curl ? curl->easyInit() : nullptr;
}

__attribute__((visibility("hidden"))) Handle* curl_multi_init() {
    const CurlFunctions* curl = LoadCurl();
    return curl ? curl->multiInit() : nullptr;
}

__attribute__((visibility("hidden"))) SList* curl_slist_append(SList* list, const char* text) {
    const CurlFunctions* curl = LoadCurl();
    return curl ? curl->slistAppend(list, text) : nullptr;
}

// The rest take what only the library has made, so it is loaded by the time they are called.

__attribute__((visibility("hidden"))) void curl_slist_free_all(SList* list) {
    if (const CurlFunctions* curl = LoadedCurl())
        curl->slistFreeAll(list);
}

__attribute__((visibility("hidden"))) void curl_easy_cleanup(Handle* easy) {
    if (const CurlFunctions* curl = LoadedCurl())
        curl->easyCleanup(easy);
}

__attribute__((visibility("hidden"))) int curl_easy_setopt(Handle* easy, int option, ...) {
    const CurlFunctions* curl = LoadedCurl();
    if (!curl)
        return kEasyFailedInit;
    va_list values;
    va_start(values, option);
    int result = 0;
    if (option < kFirstObjectOption)
        result = curl->easySetopt(easy, option, va_arg(values, long));
    else if (option < kFirstFunctionOption)
        result = curl->easySetopt(easy, option, va_arg(values, void*));
    else if (option < kFirstOffsetOption)
        result = curl->easySetopt(easy, option, va_arg(values, Function));
    else
        result = curl->easySetopt(easy, option, va_arg(values, std::int64_t));
    va_end(values);
    return result;
}

// Every piece of information is asked for with a pointer to where it goes.
__attribute__((visibility("hidden"))) int curl_easy_getinfo(Handle* easy, int info, ...) {
    const CurlFunctions* curl = LoadedCurl();
    if (!curl)
        return kEasyFailedInit;
    va_list values;
    va_start(values, info);
    void* place = va_arg(values, void*);
    va_end(values);
    return curl->easyGetinfo(easy, info, place);
}

__attribute__((visibility("hidden"))) int curl_multi_cleanup(Handle* multi) {
    const CurlFunctions* curl = LoadedCurl();
    return curl ? curl->multiCleanup(multi) : kMultiBadHandle;
}

__attribute__((visibility("hidden"))) int curl_multi_add_handle(Handle* multi, Handle* easy) {
    const CurlFunctions* curl = LoadedCurl();
    return curl ? curl->multiAddHandle(multi, easy) : kMultiBadHandle;
}

__attribute__((visibility("hidden"))) int curl_multi_remove_handle(Handle* multi, Handle* easy) {
    const CurlFunctions* curl = LoadedCurl();
    return curl ? curl->multiRemoveHandle(multi, easy) : kMultiBadHandle;
}

__attribute__((visibility("hidden"))) int curl_multi_perform(Handle* multi, int* running) {
    const CurlFunctions* curl = LoadedCurl();
    return curl ? curl->multiPerform(multi, running) : kMultiBadHandle;
}

__attribute__((visibility("hidden"))) int curl_multi_fdset(Handle* multi, fd_set* reading, fd_set* writing,
                                                           fd_set* failing, int* highest) {
    const CurlFunctions* curl = LoadedCurl();
    return curl ? curl->multiFdset(multi, reading, writing, failing, highest) : kMultiBadHandle;
}

__attribute__((visibility("hidden"))) int curl_multi_timeout(Handle* multi, long* milliseconds) {
    const CurlFunctions* curl = LoadedCurl();
    return curl ? curl->multiTimeout(multi, milliseconds) : kMultiBadHandle;
}

__attribute__((visibility("hidden"))) Message* curl_multi_info_read(Handle* multi, int* waiting) {
    const CurlFunctions* curl = LoadedCurl();
    return curl ? curl->multiInfoRead(multi, waiting) : nullptr;
}

} // extern "C"
