#include "platform/linux/security/PXSealingKey.h"
#include "platform/security/PWEncryptor.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

std::string Seal(const std::string& plain, const std::string& entropy) {
    std::string sealed;
    EXPECT_TRUE(PWEncryptorFactory::GetInstance()->GetEncryptor().Encrypt(plain, sealed, entropy));
    return sealed;
}

std::string Open(const std::string& sealed, const std::string& entropy) {
    std::string plain = "untouched";
    const bool opened = PWEncryptorFactory::GetInstance()->GetEncryptor().Decrypt(sealed, plain, entropy);
    EXPECT_EQ(opened, plain != "untouched");
    return plain;
}

TEST(Encryptor, AnyBytesComeBackAndNeverLookTheSame) {
    for (const std::string& plain : {""s, "a\0secret\xFF"s}) {
        const std::string sealed = Seal(plain, "account");
        EXPECT_EQ(sealed.find("secret"), std::string::npos);
        EXPECT_NE(sealed, Seal(plain, "account"));
        EXPECT_EQ(Open(sealed, "account"), plain);
    }
}

TEST(Encryptor, OtherEntropyOrAnyDamageFails) {
    const std::string sealed = Seal("secret", "\xE9");
    EXPECT_EQ(Open(sealed, "\xC3\xA9"), "untouched");
    for (size_t at = 0; at < sealed.size(); ++at) {
        std::string damaged = sealed;
        damaged[at] ^= 1;
        EXPECT_EQ(Open(damaged, "\xE9"), "untouched");
        EXPECT_EQ(Open(sealed.substr(0, at), "\xE9"), "untouched");
    }
}

TEST(Encryptor, WithoutAKeyringTheKeyIsInAPrivateFile) {
    namespace fs = std::filesystem;
    const std::string sealed = Seal("secret", "");
    EXPECT_EQ(fs::status(PXSealingKey::GetFilePath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(PXSealingKey::GetFilePath());
    Seal("under a new key", "");
    EXPECT_EQ(Open(sealed, ""), "untouched");
}

} // namespace
