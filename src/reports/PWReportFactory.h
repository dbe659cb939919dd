#pragma once

#include "document/PWReportRunner.h"
#include "platform/progress/PWIncrementalActionRunner.h"

#include <memory>
#include <string>

class PWEngineDocument;
class PWReportImp;
class PWReportPrefs;
class PWSPText;
class PWStyledText;
class PWTextDisplay;

/// A new document that receives a report. Its display is known once the document is shown.
struct PWReportOutput {
    std::shared_ptr<PWEngineDocument> document;
    PWTextDisplay* display = nullptr;
    /// The file of the script reported on, beside which the report is offered to be saved; empty when it has none.
    std::string scriptPath;
};

/// Makes reports. The program's own shows the dialogs and the finished reports; this one makes documents that no
/// window shows, which is all that tests and the Navigator's counts need.
class PWReportFactory : public PWReportRunner {
public:
    /// The installed factory, made when none is.
    [[nodiscard]] static PWReportFactory& Get();

    void RunReport(int commandId, PWSPDocument& document) override;
    [[nodiscard]] virtual PWReportOutput CreateTextDocument();
    [[nodiscard]] virtual PWReportOutput CreateScriptDocument();
    /// Brings a finished report to the front, with its start in view.
    virtual void ShowReport(PWReportOutput& /*output*/) {}

    [[nodiscard]] PWReportOutput CreateOutputDocument(int commandId, PWReportPrefs& prefs);
    /// The report, shown; nothing when no document could be opened or the run was cancelled, and then the source
    /// is as it was. A failure of the report is thrown, and leaves nothing behind either.
    PWReportOutput CreateReport(PWSPDocument& document, int commandId, PWReportPrefs& prefs);
    /// Null for an id that names no report.
    [[nodiscard]] static std::shared_ptr<PWReportImp> MakeReport(int commandId, PWSPText& scriptText,
                                                                 PWStyledText* outputText, PWReportPrefs& prefs,
                                                                 const std::string& documentTitle);
    /// Runs the builder between the notifications that keep listeners quiet while a document is being opened.
    [[nodiscard]] static PWRunResult RunBuilder(PWReportImp& builder);
};
