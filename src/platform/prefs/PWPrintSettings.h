#pragma once

#include <cstdint>
#include <string>

/// The print options, kept from one job to the next. Nothing is stored until SavePreferences().
class PWPrintSettings {
public:
    enum class WhichPages : std::int32_t { All = 0, Odd = 1, Even = 2 };
    enum class RevisionMode : std::int32_t {
        EntireRange = 0,
        OneRevisionSet = 1,
        RevisedPages = 2,
        UnrevisedPages = 3
    };

    /// The program's options, loaded on first use.
    [[nodiscard]] static PWPrintSettings& GetPrintSettings();

    /// Starts from the defaults, which also ends the choices that hold for one job.
    void LoadPreferences();
    void SavePreferences() const;
    void Reset() { *this = {}; }

    /// The character whose sides are printed; empty for the whole script.
    [[nodiscard]] std::string GetCharacterSides() const { return mCharacterSides; }
    void SetCharacterSides(std::string character) { mCharacterSides = std::move(character); }
    /// Takes effect among the stored preferences at once.
    void ClearCharacterSides();

    /// Anything that is not a choice, such as a list's "no selection", means all pages.
    [[nodiscard]] static WhichPages NormalizeWhichPages(int choice);

    // These three switches are read from and written to the preferences directly.
    [[nodiscard]] static bool GetRunFormatAssistant();
    static void SetRunFormatAssistant(bool run);
    [[nodiscard]] static bool GetRunFormatAssistantAsk();
    static void SetRunFormatAssistantAsk(bool ask);
    [[nodiscard]] static bool GetKeepColorsSuppressAsk();
    static void SetKeepColorsSuppressAsk(bool suppress);

    bool backwards = false;
    bool coloredText = false;
    bool coloredBackground = false;
    bool coloredTextRevisions = false;
    bool coloredRevisions = false;
    bool titlePage = false;
    bool preserveColors = false;
    WhichPages whichPages = WhichPages::All;
    RevisionMode revisionMode = RevisionMode::EntireRange;

    // For one job only, and never stored.
    std::string revisionSetName;
    bool characterNameOnPage = false;
    bool sceneRange = false;

private:
    std::string mCharacterSides;
};
