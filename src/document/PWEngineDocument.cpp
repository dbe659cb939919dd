#include "document/PWEngineDocument.h"

#include "core/PWScopedHandler.h"
#include "core/color/PWColorUtils.h"
#include "core/errors/PWException.h"
#include "core/input/PWTextEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "document/PWDocumentCodec.h"
#include "document/PWDocumentCommands.h"
#include "document/safety/PWDocumentBackup.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFile.h"
#include "script/ScriptNotifications.h"
#include "text/pages/PWMultiPageText.h"
#include "text/undo/PWUndoRecorder.h"

#include <boost/algorithm/string/join.hpp>

#include <optional>

namespace {

constexpr char kNewerVersionMessage[] =
    "You are opening a file created in a newer version of Penwick. Your current version of Penwick may lose some data "
    "created in the newer version.\n\nTo avoid this message in the future, you should update Penwick.";
constexpr char kLeftOutMessage[] =
    "Some parts of this file could not be read. They will be lost if you save the document over it.";

PWDocumentCodec& GetCodec() {
    if (PWDocumentCodec* codec = PWDocumentCodec::GetInstance())
        return *codec;
    throw PWUnimplementedException("No document format is installed");
}

} // namespace

PWEngineDocument::PWEngineDocument(PWPlatformDocument* platform) : PWDocument(platform) {
    PushDelegate(this);
}

PWTextInterface* PWEngineDocument::GetActiveTextInterface() {
    return GetText();
}

int PWEngineDocument::GetPageCount() const {
    return GetText()->CountPages();
}

std::set<std::string> PWEngineDocument::GetSpellCheckRanges() const {
    return GetText()->GetSpellCheckData().ignoreAllWords;
}

void PWEngineDocument::SetSecurity(bool secure) {
    PWDocument::SetSecurity(secure);
    GetText()->SetSuspended(secure);
}

PWCommand PWEngineDocument::CreateCommand(CommandId id) {
    return PWDocumentCommands::GetInstance()->Create(id, *this);
}

void PWEngineDocument::InitializeNew() {
    Open([this] { FillNew(); }, false);
}

bool PWEngineDocument::ReadXMLFile(const PWFile& file) {
    const std::unique_ptr<PWDocumentReader> reader = GetCodec().Parse(file);
    if (!reader || reader->IsScript() != GetText()->IsScreenplayText())
        return false;
    ReadFromXML(*reader, file.GetName());
    return true;
}

void PWEngineDocument::ReadFromXML(PWDocumentReader& reader, const std::string& name) {
    if (reader.GetVersion() > PWDocumentReader::kCurrentVersion)
        PWDialogFactory::Message(std::string(kNewerVersionMessage));

    const bool isOlder = reader.GetVersion() < PWDocumentReader::kCurrentVersion;
    std::optional<PWLegacyColorScope> legacyColors;
    if (isOlder)
        legacyColors.emplace();
    Open([&] { reader.Read(*this, name); }, isOlder);
    if (const std::vector<std::string> leftOut = reader.GetLeftOut(); !leftOut.empty())
        PWDialogFactory::Message(kLeftOutMessage, boost::algorithm::join(leftOut, "\n"), DialogChoices::OK,
                                 kWarningDialogType);
}

void PWEngineDocument::Open(const std::function<void()>& fill, bool modified) {
    const BusyScope busy(*this);
    {
        const PWScopedHandler opening([this] { mOpening = true; }, [this] { mOpening = false; });
        GetText()->Post(notifications::kDocumentIsBeingOpened);
        {
            const PWUndoSuspender noUndo(this);
            fill();
        }
        GetText()->Post(notifications::kDocumentHasFinishedOpening);
    }
    PWUndoMgr::Clear();
    SetModified(modified || ChangedByReading());
}

void PWEngineDocument::SaveToFile(const PWFile& file, bool saveCopy) {
    if (!IsSecure())
        PrepareToSave();
    WriteFile(file, saveCopy);
}

void PWEngineDocument::WriteFile(const PWFile& file, bool saveCopy) {
    if (IsSecure())
        throw PWFileException("A secured document cannot be saved.");
    const BusyScope busy(*this);
    const bool wasModified = HasUnsavedChanges();
    GetCodec().Write(*this, file);
    // Writing may fold dual dialogue and open it again, which is no change of the writer's.
    SetModified(saveCopy && wasModified);
}

std::string PWEngineDocument::Backup() {
    std::string path = PWDocumentBackup::MakeBackupPath(GetDisplayTitle());
    try {
        WriteFile(PWFile(PWFileSpec(path)), true);
    } catch (...) {
        PWDocumentBackup::ReleaseBackupPath(path);
        throw;
    }
    return path;
}

void PWEngineDocument::PrepareText() {
    PWMultiPageText& text = *GetText();
    text.ApplyColorsToEngine();
    text.ReapplyCaret();
}

void PWEngineDocument::RunInPageView(const std::function<void()>& job) {
    const std::shared_ptr<PWMultiPageText> text = GetSharedText();
    const BusyScope busy(*this);
    const PWScopedHandler onPages = text->LeaveSpeedView();
    job();
}

void PWEngineDocument::SetTrackChanges(bool on, bool accept) {
    GetText()->SetTrackChanges(on, accept);
    GetText()->ReapplyCaret();
    NoteChange();
}

bool PWEngineDocument::HasTrackedChanges() const {
    return GetText()->HasTrackedChanges();
}

void PWEngineDocument::AcceptOrRejectAll(bool accept) {
    if (accept)
        GetText()->AcceptTrackedChanges(PWDocumentRangeSpec());
    else
        GetText()->RejectTrackedChanges(PWDocumentRangeSpec());
}

void PWEngineDocument::OnTextEvent(const PWTextEvent& event) {
    if (event.GetFlags() & TextUpdate::Refresh)
        UpdateAllViews();
}

void PWEngineDocument::Notify(const PWNotification& notification) {
    const auto* text = dynamic_cast<const PWStyledText*>(notification.GetSender());
    if (!text || !text->IsSuppressModified())
        NoteChange();
}

void PWEngineDocument::NoteChange() {
    if (!mOpening && !IsClosing())
        SetModified(true);
}

void PWEngineDocument::AdoptText(PWMultiPageText& text) {
    text.SetFileNameSource([this] { return GetDisplayTitle(); });
    for (const std::string_view name : {notifications::kTextChanged, notifications::kDocModified,
                                        notifications::kWatermarkChanged, notifications::kPageSizeChanged})
        ObserveChange(name, text);
}

void PWEngineDocument::ReleaseText(PWMultiPageText& text) {
    pw::Notifications().RemoveObserverEntries(this, {}, &text);
    text.SetFileNameSource({});
    RecordEditsOf(text, nullptr);
}

void PWEngineDocument::RecordEditsOf(PWMultiPageText& text, PWEngineDocument* document) {
    text.SetUndoMgr(document);
    text.SetTextListener(document);
    text.SetChangeTracker(document);
}

void PWEngineDocument::ObserveChange(std::string_view name, const PWSubject& sender) {
    pw::Notifications().AddObserver(this, name, &sender);
}
