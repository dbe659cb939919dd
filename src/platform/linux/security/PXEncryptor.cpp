#include "platform/linux/security/PXEncryptor.h"

#include "platform/linux/security/PXSealingKey.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
/// Not a secret: it only keeps what is sealed here apart from any other use of the key.
constexpr const char* kEntropySuffix = "Token seal phrase";

enum Direction { kOpen = 0, kSeal = 1 };

unsigned char* BytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

/// Transforms `data` in place. Sealing fills the tag; opening checks it.
bool RunCipher(Direction direction, const PXSealingKey& key, std::string& nonce, const std::string& entropy,
               std::string& data, std::string& tag) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owner.get();
    std::string associated = entropy + kEntropySuffix;
    int written = 0;
    const auto update = [&](unsigned char* output, std::string& input) {
        return std::in_range<int>(input.size()) &&
               EVP_CipherUpdate(cipher, output, &written, BytesOf(input), static_cast<int>(input.size())) == 1;
    };
    const auto exchangeTag = [&](int request) {
        return EVP_CIPHER_CTX_ctrl(cipher, request, kTagSize, tag.data()) == 1;
    };

    if (!cipher ||
        EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, key.GetBytes(), BytesOf(nonce), direction) != 1)
        return false;
    if (!update(nullptr, associated) || !update(BytesOf(data), data))
        return false;
    if (direction == kOpen && !exchangeTag(EVP_CTRL_GCM_SET_TAG))
        return false;
    // In this mode the last step writes nothing.
    if (EVP_CipherFinal_ex(cipher, BytesOf(data) + data.size(), &written) != 1)
        return false;
    return direction == kOpen || exchangeTag(EVP_CTRL_GCM_GET_TAG);
}

} // namespace

std::unique_ptr<PWEncryptorFactory> PWEncryptorFactory::CreateDefaultInstance() {
    return std::make_unique<PXEncryptorFactory>();
}

bool PXEncryptor::Encrypt(const std::string& plain, std::string& sealed, const std::string& entropy) const {
    const auto key = PXSealingKey::LoadOrCreate();
    std::string nonce(kNonceSize, '\0');
    std::string data = plain;
    std::string tag(kTagSize, '\0');
    if (!key || RAND_bytes(BytesOf(nonce), kNonceSize) != 1 || !RunCipher(kSeal, *key, nonce, entropy, data, tag))
        return false;
    sealed = static_cast<char>(key->GetHome()) + nonce + data + tag;
    return true;
}

bool PXEncryptor::Decrypt(const std::string& sealed, std::string& plain, const std::string& entropy) const {
    constexpr size_t kOverhead = 1 + kNonceSize + kTagSize;
    if (sealed.size() < kOverhead)
        return false;
    const auto key = PXSealingKey::Load(static_cast<PXSealingKey::Home>(sealed.front()));
    std::string nonce = sealed.substr(1, kNonceSize);
    std::string data = sealed.substr(1 + kNonceSize, sealed.size() - kOverhead);
    std::string tag = sealed.substr(sealed.size() - kTagSize);
    if (!key || !RunCipher(kOpen, *key, nonce, entropy, data, tag))
        return false;
    plain = std::move(data);
    return true;
}
