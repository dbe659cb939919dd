#include "platform/linux/security/PXSealingKey.h"

#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"
#include "platform/files/PWDirectory.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/linux/files/FolderLock.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <libsecret/secret.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>

namespace {

constexpr const char* kFileName = "sealing.key";
constexpr const char* kLabel = "Penwick's key for stored credentials";
constexpr const char* kAttribute = "purpose";
constexpr const char* kPurpose = "sealing";
constexpr SecretSchema kSchema{
    "com.penwick.penwick.Key", SECRET_SCHEMA_NONE, {{kAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// Nothing when there is no keyring. A key in a locked keyring counts.
std::optional<bool> KeyringHasKey() {
    g_autoptr(GError) error = nullptr;
    GList* items =
        secret_password_search_sync(&kSchema, SECRET_SEARCH_NONE, nullptr, &error, kAttribute, kPurpose, nullptr);
    const bool found = items != nullptr;
    g_list_free_full(items, g_object_unref);
    return error ? std::nullopt : std::optional(found);
}

std::string ReadKeyring() {
    gchar* secret = secret_password_lookup_sync(&kSchema, nullptr, nullptr, kAttribute, kPurpose, nullptr);
    std::string digits = secret ? secret : "";
    secret_password_free(secret);
    return digits;
}

} // namespace

PXSealingKey::~PXSealingKey() {
    OPENSSL_cleanse(mBytes.data(), mBytes.size());
}

std::string PXSealingKey::GetFilePath() {
    const std::string folder = PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetFullPath();
    return folder.empty() ? folder : folder + kFileName;
}

std::optional<PXSealingKey> PXSealingKey::Load(Home home) {
    std::string digits;
    if (home == Home::Keyring)
        digits = ReadKeyring();
    else if (home == Home::File)
        std::ifstream(GetFilePath()) >> digits;
    return Parse(home, digits);
}

std::optional<PXSealingKey> PXSealingKey::LoadOrCreate() {
    const std::string path = GetFilePath();
    const PWFileDescriptor lock = LockFolderOf(path);
    const std::optional<bool> isInKeyring = KeyringHasKey();
    const Home home = isInKeyring ? Home::Keyring : Home::File;
    std::error_code ignored;
    if (!isInKeyring.value_or(std::filesystem::exists(path, ignored)))
        Create(home);
    // Reading it back proves that it was stored.
    return Load(home);
}

std::optional<PXSealingKey> PXSealingKey::Parse(Home home, const std::string& digits) {
    PXSealingKey key(home);
    size_t size = 0;
    if (OPENSSL_hexstr2buf_ex(key.mBytes.data(), kSize, &size, digits.c_str(), '\0') != 1 || size != kSize)
        return std::nullopt;
    return key;
}

void PXSealingKey::Create(Home home) {
    PXSealingKey key(home);
    if (RAND_priv_bytes(key.mBytes.data(), kSize) != 1)
        return;
    const std::string digits = fmt::format("{:02x}", fmt::join(key.mBytes, ""));
    if (home == Home::Keyring) {
        secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, kLabel, digits.c_str(), nullptr, nullptr,
                                   kAttribute, kPurpose, nullptr);
        return;
    }
    try {
        PWAtomicFile::Replace(GetFilePath(), digits, S_IRUSR | S_IWUSR);
    } catch (const PWFileException&) {
        // The caller finds that there is no key.
    }
}
