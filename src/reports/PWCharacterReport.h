#pragma once

#include "reports/PWReportImp.h"
#include "reports/PWStatisticsGetter.h"
#include "text/TextTypes.h"

class PWCharacterReportPrefs;
class PWScene;

/// One character through the script: a summary of the character's speeches and partners, then every scene the
/// character is in, with the scene's line, the character's arc beat there and the speeches.
class PWCharacterReport : public PWReportImp {
public:
    PWCharacterReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                      PWReportPrefs& prefs);
    ~PWCharacterReport() override;

    [[nodiscard]] int GetStepCount() override;
    [[nodiscard]] std::string GetReportName() const override;
    [[nodiscard]] std::string GetProgressMessage() const override;
    [[nodiscard]] std::string GetTitleSuffix() const override;
    /// The gatherer first, then the report, under one progress window.
    [[nodiscard]] PWRunResult Run() override;

protected:
    bool DoStep(int& position) override;

private:
    enum class Section { Title, Summary, Appearances, Headers };

    void WriteSummary();
    void WriteAppearances(int& position);
    void WriteNonSpeakingAppearance(int headingOffset);
    void WriteCue(int headingOffset);
    void WriteSceneLine(int headingOffset);
    [[nodiscard]] std::string MakeArcBeatLine(const PWScene& scene);
    /// Writes the speech that starts at the offset and returns where it ends.
    int WriteSpeech(int offset);
    [[nodiscard]] PWScene SceneOfHeading(int headingOffset) const;
    [[nodiscard]] PWRange ParagraphAt(int offset) const;

    PWCharacterReportPrefs& mPrefs;
    std::string mCharacter;
    PWStatisticsGetter mGetter;
    Section mSection = Section::Title;
    int mLastSceneLine = -1;
    int mLastArcBeat = -1;
    bool mArcBeatGap = false;
};
