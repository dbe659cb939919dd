#pragma once

#include "platform/prefs/PWPreferenceImp.h"

#include <concepts>
#include <memory>
#include <optional>

/// The kinds of setting that PWPreference::LoadCached() remembers.
template <typename T>
concept PWCachedSetting = std::same_as<T, std::string> || std::same_as<T, bool> || std::same_as<T, std::int32_t>;

/// The handle through which settings are read and written; make one wherever it is needed. A load leaves its
/// variable, the caller's default, alone when nothing is stored. Failures are not reported.
///
/// A bool or colour whose key reads "Node:Entry" is kept as one entry of the string map "Node".
class PWPreference {
public:
    PWPreference();

    /// The stored value, or else the given one.
    template <typename T>
    [[nodiscard]] T Get(std::string_view key, T fallback) const {
        Load(key, fallback);
        return fallback;
    }

    void Load(std::string_view key, bool& value) const;
    void Load(std::string_view key, PWColor& value) const;
    void Load(std::string_view key, std::int32_t& value) const { mStore->LoadInt(key, value); }
    void Load(std::string_view key, std::int64_t& value) const { mStore->LoadInt64(key, value); }
    void Load(std::string_view key, std::string& value) const { mStore->LoadString(key, value); }
    void Load(std::string_view key, PWStringMap& value) const { mStore->LoadStringMap(key, value); }
    void Load(std::string_view key, PWFontSpec& value) const { mStore->LoadFont(key, value); }
    void Load(std::string_view key, PWGenericRect<int>& value) const { mStore->LoadRect(key, value); }
    void Load(std::string_view key, PWFileSpec& value) const { mStore->LoadFileSpec(key, value); }
    void Load(std::string_view key, PWDirectorySpec& value) const { mStore->LoadDirectorySpec(key, value); }
    void LoadBounds(std::string_view key, PWGenericRect<int>& value) const { mStore->LoadBounds(key, value); }
    /// For a text, a switch or a number read on every keystroke: asks the store once, and remembers the outcome, even
    /// a default. Saving the key as the same kind of value keeps the remembered value.
    template <PWCachedSetting T>
    void LoadCached(std::string_view key, T& value) const;
    /// The remembered value, or else the given one.
    template <PWCachedSetting T>
    [[nodiscard]] T GetCached(std::string_view key, T fallback) const {
        LoadCached(key, fallback);
        return fallback;
    }
    [[nodiscard]] PWStringMap LoadNodeValues(std::string_view node) const { return Get(node, PWStringMap()); }

    void Save(std::string_view key, bool value);
    void Save(std::string_view key, const PWColor& value);
    void Save(std::string_view key, std::string_view value);
    void Save(std::string_view key, const std::string& value) { Save(key, std::string_view(value)); }
    void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }
    void Save(std::string_view key, std::int32_t value);
    void Save(std::string_view key, std::int64_t value) { mStore->SaveInt64(key, value); }
    void Save(std::string_view key, const PWStringMap& value) { mStore->SaveStringMap(key, value); }
    void Save(std::string_view key, const PWFontSpec& value) { mStore->SaveFont(key, value); }
    void Save(std::string_view key, const PWGenericRect<int>& value) { mStore->SaveRect(key, value); }
    void Save(std::string_view key, const PWFileSpec& value) { mStore->SaveFileSpec(key, value); }
    void Save(std::string_view key, const PWDirectorySpec& value) { mStore->SaveDirectorySpec(key, value); }
    void SaveBounds(std::string_view key, const PWGenericRect<int>& value) { mStore->SaveBounds(key, value); }

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void Remove(std::string_view key);

    /// Forgets what LoadCached() remembers, for when the store has been exchanged.
    static void ClearCache();

private:
    struct NodeKey {
        std::string node;
        std::string entry;
    };

    [[nodiscard]] static std::optional<NodeKey> SplitNodeKey(std::string_view key);
    [[nodiscard]] std::optional<std::string> LoadEntry(const NodeKey& key) const;
    void SaveEntry(const NodeKey& key, std::string text);

    std::shared_ptr<PWPreferenceImp> mStore;
};
