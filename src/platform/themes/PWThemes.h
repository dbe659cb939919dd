#pragma once

#include "core/PWNoncopyable.h"
#include "core/color/PWColor.h"
#include "platform/themes/ThemeKeys.h"

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The colour themes, and which of them is current. Both are kept in the preferences from one run to the next.
/// A text may carry a theme object of its own, which then stands in for the stored theme of the same name.
/// A key that a theme lacks reads as black.
class PWThemes : pw::noncopyable {
public:
    /// A named table of colours.
    class PWThemeData {
    public:
        using Colors = std::map<std::string, PWColor, std::less<>>;

        /// With the day colours.
        explicit PWThemeData(std::string name = PWThemeIdConstants::kFileMode);
        PWThemeData(std::string name, Colors colors) : mName(std::move(name)), mColors(std::move(colors)) {}

        [[nodiscard]] const std::string& GetName() const { return mName; }
        [[nodiscard]] bool IsHidden() const { return mName == PWThemeIdConstants::kPrintingMode; }
        [[nodiscard]] PWColor GetColor(std::string_view key) const;
        /// Returns the colour that the key had.
        PWColor SetColor(std::string_view key, const PWColor& color);
        /// Into the preferences. The day theme is never saved.
        void Save() const;

    private:
        std::string mName;
        Colors mColors;
    };

    /// Reads the preferences.
    PWThemes();
    ~PWThemes() { Save(); }

    /// Held in PWAbstractSingleton<PWThemes>, and so saved when the singletons shut down.
    [[nodiscard]] static PWThemes& GetInstance();
    void Save() const;

    [[nodiscard]] const std::string& GetCurrentThemeName() const { return mCurrent->GetName(); }
    [[nodiscard]] bool IsCurrentThemeHidden() const { return mCurrent->IsHidden(); }
    /// An unknown name selects the day theme. Returns the name that is then current.
    std::string SetCurrentTheme(std::string_view name);
    /// The writer's choice: made current and stored at once, so that it outlasts a run that does not end normally.
    /// (SetCurrentTheme alone also serves passing switches, such as printing's.)
    std::string ChooseTheme(std::string_view name);
    /// The themes to offer to the user.
    [[nodiscard]] std::vector<std::string> GetThemeNames() const;
    /// A new theme starts with the day colours.
    PWThemeData& GetOrAddTheme(std::string_view name);

    /// From the current theme.
    [[nodiscard]] PWColor GetColor(std::string_view key) const { return GetColor(nullptr, key); }
    [[nodiscard]] PWColor GetColor(const PWThemeData* own, std::string_view key) const;
    /// In the current theme. Returns the colour that the key had.
    PWColor SetColor(PWThemeData* own, std::string_view key, const PWColor& color);

    /// From the DAY theme, whichever is current: what a document stores.
    [[nodiscard]] PWColor GetThemeColor(const PWThemeData* own, std::string_view key) const;
    /// Does nothing for an unknown theme.
    void SetThemeColor(PWThemeData* own, std::string_view themeName, std::string_view key, const PWColor& color);
    /// The invalid colour for an unknown theme.
    [[nodiscard]] PWColor GetColorOfTheme(std::string_view themeName, std::string_view key) const;

private:
    /// The day theme is the first, and none is ever removed.
    std::list<PWThemeData> mThemes;
    PWThemeData* mCurrent = nullptr;
};
