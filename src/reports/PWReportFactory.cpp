#include "reports/PWReportFactory.h"

#include "core/commands/CommandId.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "reports/PWCastReport.h"
#include "reports/PWCharacterReport.h"
#include "reports/PWLocationCountReport.h"
#include "reports/PWReportImp.h"
#include "reports/PWSceneReport.h"
#include "reports/PWScriptNoteReport.h"
#include "reports/PWScriptReport.h"
#include "reports/PWStatisticsReport.h"
#include "reports/PWTagsReport.h"
#include "reports/ReportPreferences.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/pages/PWMultiPageText.h"

namespace {

/// Nothing written into the report can be undone, and the writing marks nothing as modified.
class UndoSuspension {
public:
    explicit UndoSuspension(PWStyledText& text)
        : mText(text), mUndo(text.GetUndoMgr()), mWasSuppressed(text.SetSuppressModified(true)) {
        text.SetUndoMgr(nullptr);
    }
    UndoSuspension(const UndoSuspension&) = delete;
    UndoSuspension& operator=(const UndoSuspension&) = delete;
    ~UndoSuspension() {
        mText.SetUndoMgr(mUndo);
        mText.SetSuppressModified(mWasSuppressed);
    }

private:
    PWStyledText& mText;
    PWUndoMgr* mUndo;
    bool mWasSuppressed;
};

template <class Builder>
std::shared_ptr<PWReportImp> Make(const std::string& title, PWSPText& script, PWStyledText* output,
                                  PWReportPrefs& prefs) {
    return std::make_shared<Builder>(title, script, output, prefs);
}

std::string WithoutExtension(const std::string& title) {
    return title.substr(0, title.rfind('.'));
}

} // namespace

PWReportFactory& PWReportFactory::Get() {
    auto* factory = dynamic_cast<PWReportFactory*>(PWReportRunner::GetInstance());
    if (!factory) {
        PWReportRunner::SetInstance(std::make_unique<PWReportFactory>());
        factory = static_cast<PWReportFactory*>(PWReportRunner::GetInstance());
    }
    return *factory;
}

void PWReportFactory::RunReport(int, PWSPDocument&) {}

PWReportOutput PWReportFactory::CreateTextDocument() {
    auto document = std::make_shared<PWRTDocument>();
    document->InitializeNew();
    return {document, nullptr};
}

PWReportOutput PWReportFactory::CreateScriptDocument() {
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    return {document, nullptr};
}

PWReportOutput PWReportFactory::CreateOutputDocument(int commandId, PWReportPrefs& prefs) {
    const auto id = static_cast<CommandId>(commandId);
    const auto* script = dynamic_cast<const PWScriptReportPrefs*>(&prefs);
    const bool asScript =
        id == CommandId::TagsReport ||
        (id == CommandId::ScriptReport && script && script->GetOutputKind() == PWScriptReportPrefs::ScriptDocument);
    if (!asScript)
        return CreateTextDocument();
    PWReportOutput output = CreateScriptDocument();
    if (output.document && output.document->GetText())
        pw::Notifications().PostGenericNotification(notifications::kDocumentHasFinishedOpening,
                                                    static_cast<PWTextInterface*>(output.document->GetText()));
    return output;
}

PWReportOutput PWReportFactory::CreateReport(PWSPDocument& document, int commandId, PWReportPrefs& prefs) {
    PWReportOutput output = CreateOutputDocument(commandId, prefs);
    if (!output.document)
        return {};
    PWMultiPageText& text = *output.document->GetText();
    text.SetPageColor(text.GetPageColorValue());
    text.SetTextColor(text.GetTextColorValue());

    const std::string title = document.GetTitle();
    std::string reportName;
    {
        const PWDocument::BusyScope busy(document);
        const UndoSuspension noUndo(text);
        PWSPText& script = *document.GetScriptText();
        const PWTextUpdateBlocker holdStill(script);
        const std::shared_ptr<PWReportImp> builder = MakeReport(commandId, script, &text, prefs, title);
        if (!builder)
            return {};
        // Cancel stops the report where it is; what was written so far is titled and shown all the same.
        static_cast<void>(RunBuilder(*builder));
        reportName = builder->GetReportName();
    }
    output.document->SetTitle(WithoutExtension(title) + " - " + reportName);
    output.document->Clear();
    output.document->SetModified(false);
    text.SetSelection(PWRangeSpec(0), false);
    text.SetScrollPosition({0, 0});
    output.scriptPath = document.GetFileSpec().GetFullPath();
    ShowReport(output);
    return output;
}

std::shared_ptr<PWReportImp> PWReportFactory::MakeReport(int commandId, PWSPText& scriptText, PWStyledText* outputText,
                                                         PWReportPrefs& prefs, const std::string& documentTitle) {
    switch (static_cast<CommandId>(commandId)) {
    case CommandId::SceneReport:
        return Make<PWSceneReport>(documentTitle, scriptText, outputText, prefs);
    case CommandId::LocationReport:
        return Make<PWLocationCountReport>(documentTitle, scriptText, outputText, prefs);
    case CommandId::StatisticsReport:
        return Make<PWStatisticsReport>(documentTitle, scriptText, outputText, prefs);
    case CommandId::CharacterReport:
        return Make<PWCharacterReport>(documentTitle, scriptText, outputText, prefs);
    case CommandId::ScriptNoteReport:
        return Make<PWScriptNoteReport>(documentTitle, scriptText, outputText, prefs);
    case CommandId::TagsReport:
        if (dynamic_cast<PWTagsReportPrefs&>(prefs).GetReportKind() == PWTagsReportPrefs::ByTag)
            return Make<PWTagsReportByTag>(documentTitle, scriptText, outputText, prefs);
        return Make<PWTagsReportByScene>(documentTitle, scriptText, outputText, prefs);
    case CommandId::ScriptReport:
        return Make<PWScriptReport>(documentTitle, scriptText, outputText, prefs);
    case CommandId::CastReport:
        return Make<PWCastReport>(documentTitle, scriptText, outputText, prefs);
    default:
        return nullptr;
    }
}

PWRunResult PWReportFactory::RunBuilder(PWReportImp& builder) {
    pw::Notifications().PostGenericNotification(notifications::kDocumentIsBeingOpened, nullptr);
    struct FinishedOpening {
        ~FinishedOpening() {
            pw::Notifications().PostGenericNotification(notifications::kDocumentHasFinishedOpening, nullptr);
        }
    } finished;
    return builder.Run();
}
