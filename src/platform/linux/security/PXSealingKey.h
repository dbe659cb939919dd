#pragma once

#include <array>
#include <optional>
#include <string>

/// The user's random key for sealing secrets. It is kept in the desktop's keyring or, where there is none,
/// in a file that only the user can read. A key that exists is never replaced.
class PXSealingKey {
public:
    enum class Home : char { Keyring = 'K', File = 'F' };

    [[nodiscard]] static std::optional<PXSealingKey> Load(Home home);
    /// Nothing when the keyring stays locked, or no key can be stored.
    [[nodiscard]] static std::optional<PXSealingKey> LoadOrCreate();
    [[nodiscard]] static std::string GetFilePath();

    ~PXSealingKey();

    [[nodiscard]] Home GetHome() const { return mHome; }
    [[nodiscard]] const unsigned char* GetBytes() const { return mBytes.data(); }

private:
    static constexpr size_t kSize = 32;

    explicit PXSealingKey(Home home) : mHome(home) {}
    /// From its stored, hexadecimal form.
    [[nodiscard]] static std::optional<PXSealingKey> Parse(Home home, const std::string& digits);
    static void Create(Home home);

    Home mHome;
    std::array<unsigned char, kSize> mBytes{};
};
