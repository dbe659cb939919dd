#include "platform/themes/PWThemes.h"

#include "core/PWAbstractSingleton.h"
#include "core/color/PWColorUtils.h"
#include "platform/prefs/PWPreference.h"

#include <algorithm>
#include <utility>

using namespace PWThemeIdConstants;

namespace {

using namespace themes;

constexpr std::string_view kCurrentThemePreference = "Current Theme";
/// Its entries are named by a theme, the separator and a key.
constexpr std::string_view kColorsNode = "Themes";
constexpr char kKeySeparator = '+';

struct Role {
    const char* key;
    PWColor day;
    PWColor night;
    PWColor midnight;
};

PWThemes::PWThemeData::Colors GetBuiltInColors(PWColor Role::*theme) {
    const auto gray = PWColor::Gray;
    const Role roles[] = {
        {kBackgroundColor, gray(60652), gray(8823), gray(5140)},
        {kPageColor, PWColor::kWhite, gray(17493), gray(7710)},
        {kBorderStrokeColor, gray(50886), PWColor::kBlack, gray(8995)},
        {kTextColor, PWColor::kBlack, PWColor::kWhite, PWColor::kWhite},
        {kStateBoxBgColor, gray(63897), gray(19242), gray(5654)},
        {kRulerBkgColor, gray(60652), gray(8823), gray(5140)},
        {kRulerOutlineColor, PWColorUtils::GetShadowColor(), gray(17493), gray(7710)},
        {kBoardBkgColor, {61937, 61937, 62194}, gray(8823), gray(5140)},
        {kBoardForeColor, gray(56283), gray(17493), gray(8995)},
        {kBeatBkgColor, PWColor::kWhite, gray(17493), gray(7710)},
        {kConnectionBkgColor, {0, 1, 0}, {65535, 65534, 65535}, PWColor::kWhite},
        {kOENumberLineBackgroundColor, {61937, 61937, 62194}, gray(8823), gray(5140)},
        {kOELaneBackgroundColor, {58840, 58840, 59084}, gray(11029), gray(6425)},
        {kOELaneGridColor, {55898, 55898, 56130}, gray(13786), gray(8995)},
        {kControlTextColor, {32896, 30840, 30840}, gray(31868), gray(30840)},
        {kHelperTextColor, gray(49087), {37522, 37779, 37779}, {37522, 37779, 37779}},
    };
    PWThemes::PWThemeData::Colors colors;
    for (const Role& role : roles)
        colors.emplace(role.key, role.*theme);
    return colors;
}

auto* FindTheme(auto& all, std::string_view name) {
    const auto theme = std::ranges::find(all, name, &PWThemes::PWThemeData::GetName);
    return theme == all.end() ? nullptr : &*theme;
}

/// The caller's own theme object if it stands in for the stored one.
template <typename Theme>
Theme& Choose(Theme* own, std::type_identity_t<Theme>& stored) {
    return own && own->GetName() == stored.GetName() ? *own : stored;
}

} // namespace

PWThemes::PWThemeData::PWThemeData(std::string name) : PWThemeData(std::move(name), GetBuiltInColors(&Role::day)) {}

PWColor PWThemes::PWThemeData::GetColor(std::string_view key) const {
    const auto entry = mColors.find(key);
    return entry == mColors.end() ? PWColor::kBlack : entry->second;
}

PWColor PWThemes::PWThemeData::SetColor(std::string_view key, const PWColor& color) {
    return std::exchange(mColors[std::string(key)], color);
}

void PWThemes::PWThemeData::Save() const {
    if (mName == kFileMode)
        return;
    PWPreference preferences;
    PWStringMap entries = preferences.LoadNodeValues(kColorsNode);
    for (const auto& [key, color] : mColors)
        entries[mName + kKeySeparator + key] = PWColorUtils::GetHEXStringFromColor(color);
    preferences.Save(kColorsNode, entries);
}

PWThemes::PWThemes() {
    mThemes.emplace_back(kFileMode);
    mThemes.emplace_back(kPrintingMode);
    mThemes.emplace_back(kNightMode, GetBuiltInColors(&Role::night));
    mThemes.emplace_back(kMidnightMode, GetBuiltInColors(&Role::midnight));

    const PWPreference preferences;
    for (const auto& [entry, text] : preferences.LoadNodeValues(kColorsNode)) {
        // A damaged entry that names no theme or no key is the colour of no theme, and adds none to the menu.
        const auto separator = entry.find(kKeySeparator);
        if (separator == entry.npos || separator == 0 || separator + 1 == entry.size())
            continue;
        // Nor does a damaged colour replace the one that the theme has: drawn, it came out black, and the text of
        // a dark theme could no longer be read.
        const PWColor color = PWColorUtils::GetColorFromHEXString(text);
        PWThemeData& theme = GetOrAddTheme(entry.substr(0, separator));
        if (color != PWColor::kInvalid)
            theme.SetColor(entry.substr(separator + 1), color);
    }
    SetCurrentTheme(preferences.Get(kCurrentThemePreference, std::string()));
}

PWThemes& PWThemes::GetInstance() {
    return *PWAbstractSingleton<PWThemes>::GetInstance();
}

void PWThemes::Save() const {
    PWPreference().Save(kCurrentThemePreference, GetCurrentThemeName());
    for (const PWThemeData& theme : mThemes)
        theme.Save();
}

std::string PWThemes::SetCurrentTheme(std::string_view name) {
    PWThemeData* theme = FindTheme(mThemes, name);
    mCurrent = theme ? theme : &mThemes.front();
    return GetCurrentThemeName();
}

std::string PWThemes::ChooseTheme(std::string_view name) {
    std::string chosen = SetCurrentTheme(name);
    PWPreference().Save(kCurrentThemePreference, chosen);
    return chosen;
}

std::vector<std::string> PWThemes::GetThemeNames() const {
    std::vector<std::string> names;
    for (const PWThemeData& theme : mThemes) {
        if (!theme.IsHidden())
            names.push_back(theme.GetName());
    }
    return names;
}

PWThemes::PWThemeData& PWThemes::GetOrAddTheme(std::string_view name) {
    PWThemeData* theme = FindTheme(mThemes, name);
    return theme ? *theme : mThemes.emplace_back(std::string(name));
}

PWColor PWThemes::GetColor(const PWThemeData* own, std::string_view key) const {
    return Choose(own, *mCurrent).GetColor(key);
}

PWColor PWThemes::SetColor(PWThemeData* own, std::string_view key, const PWColor& color) {
    return Choose(own, *mCurrent).SetColor(key, color);
}

PWColor PWThemes::GetThemeColor(const PWThemeData* own, std::string_view key) const {
    return Choose(own, mThemes.front()).GetColor(key);
}

void PWThemes::SetThemeColor(PWThemeData* own, std::string_view themeName, std::string_view key, const PWColor& color) {
    if (PWThemeData* theme = own && own->GetName() == themeName ? own : FindTheme(mThemes, themeName))
        theme->SetColor(key, color);
}

PWColor PWThemes::GetColorOfTheme(std::string_view themeName, std::string_view key) const {
    const PWThemeData* theme = FindTheme(mThemes, themeName);
    return theme ? theme->GetColor(key) : PWColor::kInvalid;
}
