#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string>

/// Seals secrets so that only this user can open them, and only with the same entropy text.
/// All strings are raw bytes. A failure gives false and leaves the output as it was. For any thread.
class PWEncryptor {
public:
    virtual ~PWEncryptor() = default;

    [[nodiscard]] virtual bool Encrypt(const std::string& plain, std::string& sealed,
                                       const std::string& entropy) const = 0;
    [[nodiscard]] virtual bool Decrypt(const std::string& sealed, std::string& plain,
                                       const std::string& entropy) const = 0;
};

class PWEncryptorFactory : public PWAbstractSingleton<PWEncryptorFactory> {
public:
    virtual ~PWEncryptorFactory() = default;
    [[nodiscard]] static std::unique_ptr<PWEncryptorFactory> CreateDefaultInstance();

    [[nodiscard]] virtual const PWEncryptor& GetEncryptor() const = 0;
};
