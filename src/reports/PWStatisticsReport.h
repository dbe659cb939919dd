#pragma once

#include "reports/PWReportImp.h"
#include "reports/PWStatisticsGetter.h"

#include <optional>

class PWStatisticsReportPrefs;

/// The script's word and paragraph totals, its elements, and as chosen its characters, scenes and profanity.
class PWStatisticsReport : public PWReportImp {
public:
    PWStatisticsReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                       PWReportPrefs& prefs);
    ~PWStatisticsReport() override;

    [[nodiscard]] int GetStepCount() override { return 3; }
    [[nodiscard]] std::string GetReportName() const override;
    [[nodiscard]] std::string GetProgressMessage() const override;
    [[nodiscard]] std::string GetTitleSuffix() const override;
    /// The gatherer first, then the report, under one progress window.
    [[nodiscard]] PWRunResult Run() override;

protected:
    bool DoStep(int& step) override;

private:
    /// So much of the scenes' part of the body is written at a time, that a step stays short.
    static constexpr std::size_t kCharactersPerPart = 1'000'000;

    /// Writes the next part of the body; true when that was its last.
    bool WriteBodyPart();
    /// The overview, the elements and the characters.
    void WriteBodyStart(const PWScriptStatistics& statistics);
    void WriteCharacters(const PWScriptStatistics& statistics);
    void WriteScenesHeading();
    void WriteSomeScenes(const PWScriptStatistics& statistics);
    void WriteProfanity(const PWScriptStatistics& statistics);
    [[nodiscard]] std::string PageLabel(int page) const;
    [[nodiscard]] std::string PageLabels(const auto& pages) const;

    PWStatisticsReportPrefs& mPrefs;
    PWStatisticsGetter mGetter;
    /// While the body is being written: what it tells, and the scene that comes next.
    std::optional<PWScriptStatistics> mStatistics;
    std::size_t mNextScene = 0;
    // The line formats of the body, from section headings (A) to names under a scene or a word (H).
    PWReportElementFormat mA, mB, mC, mD, mE, mF, mG, mH;
};
