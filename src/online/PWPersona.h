#pragma once

#include "tables/PersonaNames.h"

#include <cstdint>
#include <string>

class PWAppPrefs;

/// How experienced the writer says they are, with the program or with writing. Stored as these numbers.
enum class PWPersonaExperience : std::int32_t { Skipped = 0, Beginner = 1, Experienced = 2 };

/// The kind of project the writer is starting. Stored as these numbers.
enum class PWPersonaFormat : std::int32_t {
    None = 0,
    Screenplay = 1,
    Series = 2,
    Stage = 3,
    Manuscript = 4,
    GraphicNovel = 5,
    Podcast = 6,
};

/// How the writer wants to begin once the questionnaire closes.
enum class PWPersonaStart : std::int32_t {
    JustClose = 0,
    Tutorial = 1,
    ChooseTemplate = 2,
    BeatBoard = 3,
    OpenDocument = 4,
};

/// What the questionnaire hands over when it closes.
struct PWPersonaAnswers {
    /// Frequencies and units as the productivity goals number them.
    struct Goal {
        double value = 0;
        int frequency = 0;
    };
    enum class TimeUnit : std::int32_t { Minutes = 0, Hours = 1 };

    int pwExperience = 0;
    int writingExperience = 0;
    int format = 0;
    Goal pageGoal;
    Goal wordGoal;
    Goal timeGoal;
    TimeUnit timeUnit = TimeUnit::Minutes;
    /// 0 day, 1 night, 2 midnight.
    int themeOption = 0;
    bool themeSet = false;
    PWPersonaStart startingOption = PWPersonaStart::JustClose;
};

/// The writer's answers to the first-run questionnaire: kept in the settings, announced to usage analytics as
/// they are given, and read back by whoever tailors the program to the writer. The questionnaire window derives
/// from it and supplies what the answers lead to.
class PWPersona {
public:
    explicit PWPersona(PWAppPrefs& prefs) : mPrefs(prefs) {}
    virtual ~PWPersona() = default;

    /// Shows the questionnaire and returns when it closes.
    virtual void Start() = 0;
    /// For the theme id "System": follow the desktop's theme. Nothing to do where the theme follows it anyway.
    virtual void ApplySystemTheme() {}

    /// The stored answers, 0 when none is stored.
    [[nodiscard]] static int GetPWExperience();
    [[nodiscard]] static int GetWritingExperience();
    [[nodiscard]] static int GetFormat();

    [[nodiscard]] static std::string GetExperienceName(int experience);
    [[nodiscard]] static std::string GetFormatName(int format);
    /// The default template ("folder/name") that a format picks; empty for None and unknown formats.
    [[nodiscard]] static std::string GetFormatTemplate(int format);

    /// The questionnaire's suggestion of goals for one experience level.
    [[nodiscard]] static std::string GetGoalsHeadline(int experience);
    [[nodiscard]] static std::string GetGoalsHint(int experience);

    /// Each stores one answer and announces it.
    void SetPWExperience(int experience);
    void SetWritingExperience(int experience);
    void SetFormat(int format);

    /// Makes a theme current and says so; an empty id changes nothing. The writer's not having chosen one does
    /// not keep the theme from being applied.
    void SetTheme(const std::string& themeId, bool notChosen);

    /// Stores the answers: the three main ones only when all three were given, else all three as 0; the goals; the
    /// theme. A complete answer also picks the format's template for File > New.
    void SavePersonaData(const PWPersonaAnswers& answers);
    /// Stores the answers and begins as the writer asked. The window stays open when the writer cancels choosing
    /// a template or a document.
    void CloseDialog(const PWPersonaAnswers& answers);

    /// Play a welcome video, where the help media's host is set.
    static void OpenQuickStartVideo();
    static void OpenWhatsNewVideo();

protected:
    // What the answers lead to, which the window supplies.
    virtual void CloseWindow() = 0;
    virtual void NewDocument() = 0;
    virtual void NewDocumentFromTemplate() = 0;
    virtual void OpenDocument() = 0;
    virtual void ShowBeatBoard() = 0;
    virtual void StartTutorial(int format) = 0;
    [[nodiscard]] virtual bool HasCurrentDocument() const = 0;
    /// Into the writer's productivity goals: a goal of 0 is none, and time is kept in seconds.
    virtual void SaveGoals(const PWPersonaAnswers& answers);

private:
    static void StoreAnswer(const char* key, int value, const std::string& name);

    PWAppPrefs& mPrefs;
};
