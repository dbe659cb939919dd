#pragma once

#include "reports/PWReportImp.h"

#include <memory>
#include <vector>

class PWScriptNote;
class PWScriptNoteReportPrefs;

/// The script notes, one entry each: title, type, scene and page, writer, dates and body, as chosen, in the chosen
/// order, leaving out the hidden types.
class PWScriptNoteReport : public PWReportImp {
public:
    PWScriptNoteReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                       PWReportPrefs& prefs);
    ~PWScriptNoteReport() override;

    /// The notes, so that the bar moves by one for each.
    [[nodiscard]] int GetStepCount() override;
    [[nodiscard]] std::string GetReportName() const override;
    [[nodiscard]] std::string GetProgressMessage() const override;
    [[nodiscard]] std::string GetTitleSuffix() const override;

protected:
    bool DoStep(int& position) override;

private:
    void GatherNotes();
    void WriteNote(const PWScriptNote& note);
    [[nodiscard]] bool IsShown(const std::string& option) const;

    PWScriptNoteReportPrefs& mPrefs;
    std::vector<std::shared_ptr<PWScriptNote>> mNotes;
    bool mStarted = false;
};
