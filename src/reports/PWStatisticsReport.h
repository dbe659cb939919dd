#pragma once

#include "reports/PWReportImp.h"
#include "reports/PWStatisticsGetter.h"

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
    void WriteBody();
    void WriteCharacters(const PWScriptStatistics& statistics);
    void WriteScenes(const PWScriptStatistics& statistics);
    void WriteProfanity(const PWScriptStatistics& statistics);
    [[nodiscard]] std::string PageLabel(int page) const;
    [[nodiscard]] std::string PageLabels(const auto& pages) const;

    PWStatisticsReportPrefs& mPrefs;
    PWStatisticsGetter mGetter;
    // The line formats of the body, from section headings (A) to names under a scene or a word (H).
    PWReportElementFormat mA, mB, mC, mD, mE, mF, mG, mH;
};
