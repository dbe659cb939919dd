#pragma once

#include "platform/security/PWEncryptor.h"

/// AES-256-GCM under the user's PXSealingKey. Sealed bytes are: where the key is kept (1), the nonce (12),
/// the cipher text, and the tag (16).
class PXEncryptor final : public PWEncryptor {
public:
    [[nodiscard]] bool Encrypt(const std::string& plain, std::string& sealed,
                               const std::string& entropy) const override;
    [[nodiscard]] bool Decrypt(const std::string& sealed, std::string& plain,
                               const std::string& entropy) const override;
};

class PXEncryptorFactory final : public PWEncryptorFactory {
public:
    [[nodiscard]] const PWEncryptor& GetEncryptor() const override { return mEncryptor; }

private:
    PXEncryptor mEncryptor;
};
