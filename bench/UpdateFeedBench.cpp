#include "core/strings/PWStringUtils.h"
#include "online/updates/PWUpdateChecker.h"

#include <openssl/evp.h>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

/// A feed of that many releases, each with notes of the same length, signed by a fresh key.
struct SignedFeed {
    explicit SignedFeed(int releases) {
        feed = "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:pw=\"urn:penwick:updates\"><channel>";
        for (int i = 0; i < releases; ++i)
            feed += fmt::format("<item><title>Penwick 13.{0}</title><link>https://dl.invalid/13.{0}</link>"
                                "<description>{1}</description><enclosure pw:version=\"13.{0}\"/></item>\n",
                                i, std::string(370, 'n'));
        feed += "</channel></rss>";

        EVP_PKEY* key = nullptr;
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &key);
        EVP_PKEY_CTX_free(context);
        std::vector<std::uint8_t> publicKey(32);
        std::size_t length = publicKey.size();
        EVP_PKEY_get_raw_public_key(key, publicKey.data(), &length);
        this->key = PWStringUtils::EncodeBase64(publicKey);
        std::vector<std::uint8_t> bytes(64);
        length = bytes.size();
        EVP_MD_CTX* signing = EVP_MD_CTX_new();
        EVP_DigestSignInit(signing, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(signing, bytes.data(), &length, reinterpret_cast<const unsigned char*>(feed.data()),
                       feed.size());
        EVP_MD_CTX_free(signing);
        EVP_PKEY_free(key);
        signature = PWStringUtils::EncodeBase64(bytes);
    }

    std::string feed;
    std::string signature;
    std::string key;
};

/// Checking must cost in line with the feed's bytes: a feed of 2,000 releases near 1 MiB against one of 50.
void CheckSignedFeed(benchmark::State& state) {
    const SignedFeed signedFeed(static_cast<int>(state.range()));
    for (auto _ : state) {
        const PWUpdateCheckResult result =
            PWUpdateChecker::Evaluate(signedFeed.feed, signedFeed.signature, signedFeed.key, "13.3.1");
        benchmark::DoNotOptimize(result.outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(signedFeed.feed.size()));
    state.counters["feed bytes"] = static_cast<double>(signedFeed.feed.size());
}
BENCHMARK(CheckSignedFeed)->Arg(50)->Arg(2'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
