#include "tests/core/support/TemporaryFolder.h"
#include "xml/tree/PWXML.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/select.h>

// The program's own functions of libcurl, which Xerces calls (xml/tree/XercesCurl.cpp).
extern "C" {
void* curl_easy_init();
int curl_easy_setopt(void* easy, int option, ...);
int curl_easy_getinfo(void* easy, int info, ...);
void curl_easy_cleanup(void* easy);
void* curl_multi_init();
int curl_multi_add_handle(void* multi, void* easy);
int curl_multi_remove_handle(void* multi, void* easy);
int curl_multi_perform(void* multi, int* running);
int curl_multi_fdset(void* multi, fd_set* reading, fd_set* writing, fd_set* failing, int* highest);
int curl_multi_timeout(void* multi, long* milliseconds);
void* curl_multi_info_read(void* multi, int* waiting);
int curl_multi_cleanup(void* multi);
void* curl_slist_append(void* list, const char* text);
void curl_slist_free_all(void* list);
}

namespace {

// libcurl's numbers for what the test asks of it.
constexpr int kNoSignal = 99;                // CURLOPT_NOSIGNAL, a long
constexpr int kWriteData = 10001;            // CURLOPT_WRITEDATA, a pointer
constexpr int kAddress = 10002;              // CURLOPT_URL, a pointer
constexpr int kHeaders = 10023;              // CURLOPT_HTTPHEADER, a pointer
constexpr int kWriteFunction = 20011;        // CURLOPT_WRITEFUNCTION, a function
constexpr int kLargestFile = 30117;          // CURLOPT_MAXFILESIZE_LARGE, an offset
constexpr int kBytesReceived = 0x600000 + 8; // CURLINFO_SIZE_DOWNLOAD_T, into an offset
constexpr int kDone = 1;                     // CURLMSG_DONE

/// The head of libcurl's message of a finished transfer.
struct Message {
    int kind;
    void* easy;
    int result;
};

bool IsCurlLoaded() {
    void* curl = dlopen("libcurl-gnutls.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (curl)
        dlclose(curl);
    return curl != nullptr;
}

std::size_t Gather(const char* bytes, std::size_t size, std::size_t count, void* into) {
    static_cast<std::string*>(into)->append(bytes, size * count);
    return size * count;
}

} // namespace

// One test, since the library stays loaded once a fetch has loaded it.
TEST(XMLRemoteFiles, LibcurlIsLoadedOnlyWhenAFetchBegins) {
    PWXML xml;
    ASSERT_TRUE(xml.ParseBuffer("<A>read</A>"));
    EXPECT_EQ(xml.GetText(), "read");
    EXPECT_FALSE(IsCurlLoaded());

    const TemporaryFolder folder;
    const std::string path = folder.Write("remote", "fetched through libcurl");
    void* easy = curl_easy_init();
    ASSERT_NE(easy, nullptr);
    EXPECT_TRUE(IsCurlLoaded());
    void* headers = curl_slist_append(nullptr, "Accept: */*");
    ASSERT_NE(headers, nullptr);
    std::string received;
    const std::string address = "file://" + path;
    EXPECT_EQ(curl_easy_setopt(easy, kAddress, address.c_str()), 0);
    EXPECT_EQ(curl_easy_setopt(easy, kWriteFunction, &Gather), 0);
    EXPECT_EQ(curl_easy_setopt(easy, kWriteData, &received), 0);
    EXPECT_EQ(curl_easy_setopt(easy, kHeaders, headers), 0);
    EXPECT_EQ(curl_easy_setopt(easy, kNoSignal, 1L), 0);
    EXPECT_EQ(curl_easy_setopt(easy, kLargestFile, std::int64_t{1} << 20), 0);

    void* multi = curl_multi_init();
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(curl_multi_add_handle(multi, easy), 0);
    int running = 1;
    for (int turn = 0; running > 0 && turn < 1000; ++turn) {
        ASSERT_EQ(curl_multi_perform(multi, &running), 0);
        long wait = 0;
        EXPECT_EQ(curl_multi_timeout(multi, &wait), 0);
        fd_set reading;
        fd_set writing;
        fd_set failing;
        FD_ZERO(&reading);
        FD_ZERO(&writing);
        FD_ZERO(&failing);
        int highest = 0;
        EXPECT_EQ(curl_multi_fdset(multi, &reading, &writing, &failing, &highest), 0);
    }
    EXPECT_EQ(running, 0);
    int waiting = 0;
    const auto* done = static_cast<const Message*>(curl_multi_info_read(multi, &waiting));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->kind, kDone);
    EXPECT_EQ(done->easy, easy);
    EXPECT_EQ(done->result, 0);
    EXPECT_EQ(received, "fetched through libcurl");
    std::int64_t bytes = 0;
    EXPECT_EQ(curl_easy_getinfo(easy, kBytesReceived, &bytes), 0);
    EXPECT_EQ(bytes, static_cast<std::int64_t>(received.size()));

    EXPECT_EQ(curl_multi_remove_handle(multi, easy), 0);
    EXPECT_EQ(curl_multi_cleanup(multi), 0);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
}
