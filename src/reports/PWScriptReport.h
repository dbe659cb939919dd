#pragma once

#include "reports/PWReportImp.h"
#include "text/TextTypes.h"

class PWElement;
class PWScriptReportPrefs;

/// A copy of the script that keeps only the chosen elements: into a new script, with elements, formats, scene
/// numbers and, when asked, the alternate lines; or into a text document as running text.
class PWScriptReport : public PWReportImp {
public:
    PWScriptReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                   PWReportPrefs& prefs);
    ~PWScriptReport() override;

    [[nodiscard]] int GetStepCount() override;
    [[nodiscard]] std::string GetReportName() const override;
    [[nodiscard]] std::string GetProgressMessage() const override;
    [[nodiscard]] std::string GetTitleSuffix() const override;

protected:
    bool DoStep(int& position) override;

private:
    void StartScriptDocument();
    void CopyParagraph(const PWRange& paragraph, const PWElement& element);
    void WriteAlternates(const PWRange& paragraph);
    [[nodiscard]] std::string FindSpeaker(int dialogueStart) const;
    void WriteTextParagraph(const PWRange& paragraph);

    PWScriptReportPrefs& mPrefs;
    /// Null for a text document.
    PWSPText* mScriptOutput;
    /// Asked once: it looks at every paragraph.
    bool mNumbered;
};
