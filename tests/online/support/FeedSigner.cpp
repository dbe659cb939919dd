#include "tests/online/support/FeedSigner.h"

#include "core/strings/PWStringUtils.h"

#include <openssl/evp.h>

#include <fmt/format.h>
#include <stdexcept>

namespace {

EVP_PKEY* GenerateKey() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context == nullptr || EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_keygen(context, &key) != 1)
        throw std::runtime_error("no Ed25519 key");
    EVP_PKEY_CTX_free(context);
    return key;
}

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

FeedSigner::FeedSigner() : mKey(GenerateKey(), EVP_PKEY_free) {}

FeedSigner::~FeedSigner() = default;

std::string FeedSigner::PublicKeyBase64() const {
    std::vector<std::uint8_t> bytes(32);
    std::size_t length = bytes.size();
    EVP_PKEY_get_raw_public_key(mKey.get(), bytes.data(), &length);
    return PWStringUtils::EncodeBase64(bytes);
}

std::string FeedSigner::Sign(std::string_view bytes) const {
    std::vector<std::uint8_t> signature(64);
    std::size_t length = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, mKey.get());
    EVP_DigestSign(context, signature.data(), &length, reinterpret_cast<const unsigned char*>(bytes.data()),
                   bytes.size());
    EVP_MD_CTX_free(context);
    return PWStringUtils::EncodeBase64(signature);
}

std::string MakeFeed(const std::vector<PWUpdateItem>& releases) {
    std::string items;
    for (const PWUpdateItem& release : releases)
        items += fmt::format("<item><title>Penwick {0}</title><link>{1}</link><description>{2}</description>"
                             "<enclosure url=\"https://example.invalid/{0}.deb\" pw:version=\"{0}\" "
                             "length=\"1\" type=\"application/octet-stream\"/></item>\n",
                             Escape(release.version), Escape(release.link), Escape(release.notes));
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:pw=\"urn:penwick:updates\">"
           "<channel><title>Penwick</title>\n" +
           items + "</channel></rss>\n";
}
