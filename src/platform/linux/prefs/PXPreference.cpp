#include "platform/linux/prefs/PXPreference.h"

#include "core/color/PWColor.h"
#include "core/geometry/PWGenericRect.h"
#include "core/styles/PWFontSpec.h"
#include "platform/files/PWFileSpec.h"
#include "platform/linux/prefs/PXSettingsFile.h"

#include <fmt/format.h>

namespace {

constexpr char kSeparator = '\\';
constexpr std::string_view kClimb = "..\\";
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

constexpr const char* kFontName = "Name";
constexpr const char* kFontSize = "Size";
constexpr const char* kFontStyle = "Style";
constexpr const char* kFontTextColor = "Text Color";
constexpr const char* kFontBackColor = "Background Color";

using Rect = PWGenericRect<int>;
constexpr std::pair<const char*, int Rect::*> kRectFields[] = {
    {"X Position", &Rect::x}, {"Y Position", &Rect::y}, {"Width", &Rect::width}, {"Height", &Rect::height}};

struct Location {
    std::string group;
    std::string name;
};

std::string PathOf(std::string_view group, std::string_view child) {
    return fmt::format("{}{}{}", group, kSeparator, child);
}

/// Where a map, font or rectangle lies.
std::string GroupOf(std::string_view key) {
    return PathOf(PXSettings::kApplicationKey, key);
}

/// Where a single value lies. Climbing stops at the outermost group.
Location LocationOf(std::string_view key) {
    std::string_view group = PXSettings::kApplicationKey;
    for (size_t at = key.find(kClimb); at != std::string_view::npos; at = key.find(kClimb)) {
        key.remove_prefix(at + kClimb.size());
        group = group.substr(0, group.rfind(kSeparator));
    }
    const std::string path = PathOf(group, key);
    const size_t last = path.rfind(kSeparator);
    return {path.substr(0, last), path.substr(last + 1)};
}

template <typename T>
const T* FindIn(const PXSettings::Group& group, std::string_view name) {
    const auto found = group.find(name);
    return found == group.end() ? nullptr : std::get_if<T>(&found->second);
}

std::int32_t Pack(const PWColor& color) {
    return static_cast<std::int32_t>(color.GetColorRef());
}

PWColor Unpack(std::int32_t packed) {
    return PWColor::FromColorRef(static_cast<PWColorRef>(packed));
}

} // namespace

template <typename T>
std::optional<T> PXPreference::LoadValue(std::string_view key) const {
    const auto [group, name] = LocationOf(key);
    const auto value = mFile.GetValue(group, name);
    return value && std::holds_alternative<T>(*value) ? std::optional(std::get<T>(*value)) : std::nullopt;
}

std::optional<std::string> PXPreference::LoadText(std::string_view key) const {
    auto text = LoadValue<std::string>(key);
    if (!text && HasKey(key))
        text.emplace();
    return text;
}

PXSettings::Group PXPreference::LoadGroup(std::string_view key) const {
    return mFile.GetGroup(GroupOf(key)).value_or(PXSettings::Group());
}

void PXPreference::LoadBool(std::string_view key, bool& value) const {
    if (const auto text = LoadValue<std::string>(key); text == kTrue || text == kFalse)
        value = text == kTrue;
}

void PXPreference::LoadInt(std::string_view key, std::int32_t& value) const {
    value = LoadValue<std::int32_t>(key).value_or(value);
}

void PXPreference::LoadInt64(std::string_view key, std::int64_t& value) const {
    value = LoadValue<std::int64_t>(key).value_or(value);
}

void PXPreference::LoadString(std::string_view key, std::string& value) const {
    value = LoadText(key).value_or(value);
}

void PXPreference::LoadStringMap(std::string_view key, PWStringMap& value) const {
    for (const auto& [name, entry] : LoadGroup(key)) {
        if (const auto* text = std::get_if<std::string>(&entry))
            value.emplace(name, *text);
    }
}

void PXPreference::LoadColor(std::string_view key, PWColor& value) const {
    if (const auto packed = LoadValue<std::int32_t>(key))
        value = Unpack(*packed);
}

void PXPreference::LoadFont(std::string_view key, PWFontSpec& value) const {
    const PXSettings::Group group = LoadGroup(key);
    if (const auto* name = FindIn<std::string>(group, kFontName))
        value.SetName(*name);
    if (const auto* size = FindIn<std::int32_t>(group, kFontSize))
        value.SetSize(*size);
    if (const auto* style = FindIn<std::int32_t>(group, kFontStyle))
        value.SetStyle(static_cast<std::uint32_t>(*style));
    if (const auto* color = FindIn<std::int32_t>(group, kFontTextColor))
        value.SetTextColor(Unpack(*color));
    if (const auto* color = FindIn<std::int32_t>(group, kFontBackColor))
        value.SetBackColor(Unpack(*color));
}

void PXPreference::LoadRect(std::string_view key, Rect& value) const {
    const PXSettings::Group group = LoadGroup(key);
    for (const auto& [name, field] : kRectFields) {
        if (const auto* number = FindIn<std::int32_t>(group, name))
            value.*field = *number;
    }
}

void PXPreference::LoadFileSpec(std::string_view key, PWFileSpec& value) const {
    if (const auto path = LoadText(key))
        value = PWFileSpec(*path);
}

void PXPreference::LoadDirectorySpec(std::string_view key, PWDirectorySpec& value) const {
    if (const auto path = LoadText(key); path && !path->empty() && PWDirectorySpec(*path).IsValid())
        value = PWDirectorySpec(*path);
}

void PXPreference::SaveValue(std::string_view key, const PXSettings::Value& value) {
    const Location location = LocationOf(key);
    mFile.Modify([&](PXSettings& settings) {
        if (const auto group = settings.groups.find(location.group); group != settings.groups.end())
            group->second.insert_or_assign(location.name, value);
    });
}

void PXPreference::SaveGroup(std::string_view key, const PXSettings::Group& values) {
    mFile.Modify([&](PXSettings& settings) { settings.CreateGroup(GroupOf(key)) = values; });
}

void PXPreference::SaveBool(std::string_view key, bool value) {
    SaveString(key, value ? kTrue : kFalse);
}

void PXPreference::SaveInt(std::string_view key, std::int32_t value) {
    SaveValue(key, value);
}

void PXPreference::SaveInt64(std::string_view key, std::int64_t value) {
    SaveValue(key, value);
}

void PXPreference::SaveString(std::string_view key, std::string_view value) {
    SaveValue(key, std::string(value));
}

void PXPreference::SaveStringMap(std::string_view key, const PWStringMap& value) {
    SaveGroup(key, PXSettings::Group(value.begin(), value.end()));
}

void PXPreference::SaveColor(std::string_view key, const PWColor& value) {
    SaveValue(key, Pack(value));
}

void PXPreference::SaveFont(std::string_view key, const PWFontSpec& value) {
    SaveGroup(key, {{kFontName, value.GetName()},
                    {kFontSize, value.GetSize()},
                    {kFontStyle, static_cast<std::int32_t>(value.GetStyle())},
                    {kFontTextColor, Pack(value.GetTextColor())},
                    {kFontBackColor, Pack(value.GetBackColor())}});
}

void PXPreference::SaveRect(std::string_view key, const Rect& value) {
    PXSettings::Group group;
    for (const auto& [name, field] : kRectFields)
        group.emplace(name, value.*field);
    SaveGroup(key, group);
}

void PXPreference::SaveFileSpec(std::string_view key, const PWFileSpec& value) {
    SaveString(key, value.GetFullPath());
}

void PXPreference::SaveDirectorySpec(std::string_view key, const PWDirectorySpec& value) {
    SaveString(key, value.GetFullPath());
}

bool PXPreference::HasKey(std::string_view key) const {
    const auto [group, name] = LocationOf(key);
    return mFile.GetValue(group, name) || mFile.GetGroup(GroupOf(key));
}

void PXPreference::Remove(std::string_view key) {
    const Location location = LocationOf(key);
    mFile.Modify([&](PXSettings& settings) {
        const auto group = settings.groups.find(location.group);
        if (group != settings.groups.end() && group->second.erase(location.name) == 0)
            settings.RemoveGroup(PathOf(location.group, location.name));
    });
}
