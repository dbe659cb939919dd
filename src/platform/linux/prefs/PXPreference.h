#pragma once

#include "platform/linux/prefs/PXSettings.h"
#include "platform/prefs/PWPreferenceImp.h"

#include <optional>

class PXSettingsFile;

/// The preference store over a settings file, which must outlive it.
///
/// A plain key names a value of the application's group. Backslashes in a key lead into groups, which saving a
/// single value never creates, and each "..\" leads out of one. A map, font or rectangle is a group of its own.
class PXPreference final : public PWPreferenceImp {
public:
    explicit PXPreference(PXSettingsFile& file) : mFile(file) {}

    void LoadBool(std::string_view key, bool& value) const override;
    void LoadInt(std::string_view key, std::int32_t& value) const override;
    void LoadInt64(std::string_view key, std::int64_t& value) const override;
    void LoadString(std::string_view key, std::string& value) const override;
    void LoadStringMap(std::string_view key, PWStringMap& value) const override;
    void LoadColor(std::string_view key, PWColor& value) const override;
    void LoadFont(std::string_view key, PWFontSpec& value) const override;
    void LoadRect(std::string_view key, PWGenericRect<int>& value) const override;
    void LoadFileSpec(std::string_view key, PWFileSpec& value) const override;
    void LoadDirectorySpec(std::string_view key, PWDirectorySpec& value) const override;

    void SaveBool(std::string_view key, bool value) override;
    void SaveInt(std::string_view key, std::int32_t value) override;
    void SaveInt64(std::string_view key, std::int64_t value) override;
    void SaveString(std::string_view key, std::string_view value) override;
    void SaveStringMap(std::string_view key, const PWStringMap& value) override;
    void SaveColor(std::string_view key, const PWColor& value) override;
    void SaveFont(std::string_view key, const PWFontSpec& value) override;
    void SaveRect(std::string_view key, const PWGenericRect<int>& value) override;
    void SaveFileSpec(std::string_view key, const PWFileSpec& value) override;
    void SaveDirectorySpec(std::string_view key, const PWDirectorySpec& value) override;

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void Remove(std::string_view key) override;

private:
    template <typename T>
    [[nodiscard]] std::optional<T> LoadValue(std::string_view key) const;
    /// Nothing for a key that is absent; the empty text for one that holds no text.
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view key) const;
    [[nodiscard]] PXSettings::Group LoadGroup(std::string_view key) const;
    void SaveValue(std::string_view key, const PXSettings::Value& value);
    void SaveGroup(std::string_view key, const PXSettings::Group& values);

    PXSettingsFile& mFile;
};
