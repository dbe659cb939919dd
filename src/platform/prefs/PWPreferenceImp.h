#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class PWColor;
class PWDirectorySpec;
class PWFileSpec;
class PWFontSpec;
template <typename T>
struct PWGenericRect;

using PWStringMap = std::map<std::string, std::string>;

/// The store behind PWPreference. Nothing is reported: a load that finds no value of its kind leaves its output
/// as it was, and a save that cannot write does nothing. Any thread may use a store.
class PWPreferenceImp {
public:
    virtual ~PWPreferenceImp() = default;

    virtual void LoadBool(std::string_view key, bool& value) const = 0;
    virtual void LoadInt(std::string_view key, std::int32_t& value) const = 0;
    virtual void LoadInt64(std::string_view key, std::int64_t& value) const = 0;
    /// A key that holds something other than a text gives the empty one.
    virtual void LoadString(std::string_view key, std::string& value) const = 0;
    /// Adds to the map; entries that it already has stay.
    virtual void LoadStringMap(std::string_view key, PWStringMap& value) const = 0;
    /// Colours keep 8 bits a channel, and no alpha.
    virtual void LoadColor(std::string_view key, PWColor& value) const = 0;
    virtual void LoadFont(std::string_view key, PWFontSpec& value) const = 0;
    virtual void LoadRect(std::string_view key, PWGenericRect<int>& value) const = 0;
    virtual void LoadFileSpec(std::string_view key, PWFileSpec& value) const = 0;
    /// A folder that no longer exists is not loaded.
    virtual void LoadDirectorySpec(std::string_view key, PWDirectorySpec& value) const = 0;

    virtual void SaveBool(std::string_view key, bool value) = 0;
    virtual void SaveInt(std::string_view key, std::int32_t value) = 0;
    virtual void SaveInt64(std::string_view key, std::int64_t value) = 0;
    virtual void SaveString(std::string_view key, std::string_view value) = 0;
    virtual void SaveStringMap(std::string_view key, const PWStringMap& value) = 0;
    virtual void SaveColor(std::string_view key, const PWColor& value) = 0;
    virtual void SaveFont(std::string_view key, const PWFontSpec& value) = 0;
    virtual void SaveRect(std::string_view key, const PWGenericRect<int>& value) = 0;
    virtual void SaveFileSpec(std::string_view key, const PWFileSpec& value) = 0;
    virtual void SaveDirectorySpec(std::string_view key, const PWDirectorySpec& value) = 0;

    /// A window's frame.
    virtual void LoadBounds(std::string_view key, PWGenericRect<int>& value) const { LoadRect(key, value); }
    virtual void SaveBounds(std::string_view key, const PWGenericRect<int>& value) { SaveRect(key, value); }

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void Remove(std::string_view key) = 0;
};
