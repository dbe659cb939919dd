#include "collab/PWPenwickCollabDelegate.h"

#include "boards/board/PWDisplayBoard.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabFactory.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "core/async/PWAsync.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWSPDocument.h"
#include "document/platform/PWPlatformDocument.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "online/updates/PWUpdater.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/DeveloperSettings.h"
#include "script/PWScript.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"

namespace {

namespace msg = collab::messages;

constexpr char kHostLost[] =
    "Your session Host is no longer connected. The session will now end. You will need to start a new session to "
    "continue working. Would you like to Save and Close the shared script, or Keep Open?";
constexpr char kHostEnded[] = "The host has ended this collaboration session. Would you like to save a copy of the "
                              "script and close it, or keep it open without saving?";
constexpr char kSaveAndClose[] = "Save and Close";
constexpr char kKeepOpen[] = "Keep Open";

} // namespace

PWPenwickCollabDelegate::PWPenwickCollabDelegate(std::weak_ptr<PWCollabController> controller, DocumentOpener opener)
    : mController(controller), mOpener(std::move(opener)), mText(controller), mBoard(std::move(controller)) {}

void PWPenwickCollabDelegate::Report(const char* event) {
    PWAnalytics::TrackEvent(event, {});
}

PWSPText* PWPenwickCollabDelegate::GetScriptText(PWDocument* document) {
    auto* script = dynamic_cast<PWSPDocument*>(document);
    return script != nullptr ? script->GetScriptText() : nullptr;
}

void PWPenwickCollabDelegate::HandlePacket(const PWCollabPacket& packet) {
    const auto controller = mController.lock();
    if (!controller)
        return;
    // Applying another writer's edit starts none of the follow-ups of a repagination.
    const PWNotificationCenter::ScopedIgnore quiet(false, {std::string(notifications::kBufferedDocumentWasPaginated),
                                                           std::string(notifications::kDocumentWasPaginated)});
    PWSPText* text = GetScriptText(controller->GetSharedDocument());
    if (text == nullptr || packet.GetName() != msg::kCommand)
        return;
    // What the text does not take is the boards'.
    if (!mText.ApplyRemoteCommand(packet, *text))
        mBoard.HandleCommand(PWReceivedCommand::Read(packet, text));
}

PWScopedHandler PWPenwickCollabDelegate::HoldDrawing(PWCollabController& controller) {
    const PWCollabDocumentEntry* entry = controller.FindParticipant(PWCollabController::kSharedDocument);
    std::shared_ptr<PWDocument> document = entry != nullptr ? entry->document.lock() : nullptr;
    PWSPText* text = GetScriptText(document.get());
    if (text == nullptr)
        return {};
    // The document, and with it its text, stays until the text has been drawn.
    auto blocker = std::make_shared<PWTextUpdateBlocker>(*text);
    return PWScopedHandler([document, blocker]() mutable {
        blocker.reset();
        document.reset();
    });
}

void PWPenwickCollabDelegate::SessionDidStart(PWCollabController&, int, const std::shared_ptr<PWDocument>&,
                                              StartKind kind) {
    mText.ResetForSession();
    Report(kind == StartKind::Host || kind == StartKind::HostAgain ? "CHost" : "CJoin");
}

void PWPenwickCollabDelegate::AttachSharedDocument(PWCollabController& controller, bool attach) {
    const PWCollabDocumentEntry* entry = controller.FindParticipant(PWCollabController::kSharedDocument);
    PWDocument* document = controller.GetSharedDocument();
    if (!attach || entry == nullptr || document == nullptr || !controller.IsInSession())
        return;
    if (PWSPText* text = GetScriptText(document)) {
        if (mUndo)
            document->PopDelegate();
        mUndo = std::make_unique<PWPenwickCollabUndoMgrDelegate>();
        document->PushDelegate(mUndo.get());
        mUndo->PushContext(text);
        // Tags are the writer's own work on a script; a shared one takes none, for as long as the session lasts.
        pw::async::RunOnMainThreadAsync([] { PWTagManager::SetTagsEnabled(false); });
    }
    mText.AttachToDocument(*entry);
    mBoard.JoinSession(controller.GetSessionId());
}

bool PWPenwickCollabDelegate::CanSendEdits(PWCollabController& controller) {
    return mSendingAllowed && controller.IsInSession();
}

void PWPenwickCollabDelegate::SessionWillEnd(PWCollabController& controller, int reason, bool failed) {
    Report("CDisconnect");
    PWTagManager::SetTagsEnabled(true);
    const PWCollabDocumentEntry* entry = controller.FindParticipant(PWCollabController::kSharedDocument);
    const auto document = entry != nullptr ? entry->document.lock() : nullptr;
    if (!document)
        return;
    if (!document->IsClosing())
        SetBeatBoardEditable(document.get(), true);
    DetachDocument(controller, PWCollabController::kSharedDocument);
    if (mUndo && GetScriptText(document.get()) != nullptr) {
        document->PopDelegate();
        mUndo.reset();
    }
    if (ShowsSessionEndPrompt() && !controller.IsHosting() && reason != 0)
        pw::async::RunOnMainThreadAsync(
            [weak = std::weak_ptr<PWDocument>(document), failed] { AskToKeepOrCloseScript(weak, failed); });
}

void PWPenwickCollabDelegate::ControlChanged(PWCollabController& controller) {
    if (PWNavigatorPalette* palette = PWNavigatorPalette::GetInstance())
        if (pw::navigator::v2::PWNavigator* navigator = palette->GetNavigator())
            navigator->SyncPanelsToActiveScript(true);
    // The writer holding control edits the Beat Board; the others only see it. The text stays open to all.
    SetBeatBoardEditable(controller.GetSharedDocument(), controller.HoldsControlOfShared());
}

void PWPenwickCollabDelegate::SetBeatBoardEditable(PWDocument* document, bool editable) {
    auto* shared = dynamic_cast<PWSPDocument*>(document);
    PWScript* script = shared != nullptr ? shared->GetScript() : nullptr;
    if (script == nullptr)
        return;
    try {
        if (auto board =
                std::dynamic_pointer_cast<PWDisplayBoard>(script->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0)))
            board->SetEnabled(editable);
    } catch (const std::runtime_error&) {
        // The script has no Beat Board yet.
    }
}

void PWPenwickCollabDelegate::DetachDocument(PWCollabController& controller, unsigned number) {
    if (const PWCollabDocumentEntry* entry = controller.FindParticipant(number); entry && !entry->document.expired()) {
        mText.DetachFromDocument(*entry);
        mBoard.LeaveSession();
    }
}

void PWPenwickCollabDelegate::AskToKeepOrCloseScript(const std::weak_ptr<PWDocument>& document, bool failed) {
    PWMessageRequest request;
    request.text = failed ? kHostLost : kHostEnded;
    request.choices = DialogChoices::OKCancel;
    request.type = kQuestionDialogType;
    request.defaultLabel = kSaveAndClose;
    request.cancelLabel = kKeepOpen;
    if (PWDialogFactory::Message(request) != DialogResponse::OK)
        return;
    const auto script = document.lock();
    if (!script)
        return;
    // A save that was cancelled or failed (and said why) keeps the copy open, or the writer's work would go with it.
    PWPlatformDocument& platform = script->GetPlatformDocument();
    const bool saved = script->CanEdit() ? platform.Save() : platform.SaveAs();
    if (saved)
        script->Close();
}

void PWPenwickCollabDelegate::WillShareDocument(PWCollabController& controller) {
    Report("CShare");
    PWDocument* document = controller.GetSharedDocument();
    if (document == nullptr)
        return;
    document->Clear();
    if (PWSPText* text = GetScriptText(document))
        text->EndEditDualDialogue(true);
}

bool PWPenwickCollabDelegate::OpenReceivedDocument(PWCollabController& controller, unsigned number,
                                                   PWXMLDocument& reader) {
    if (!mOpener)
        return false;
    // Replacing the old text must not tell the others that this writer left.
    mSendingAllowed = false;
    struct AllowAgain {
        bool& allowed;
        ~AllowAgain() { allowed = true; }
    } allowAgain{mSendingAllowed};

    std::shared_ptr<PWDocument> existing;
    PWCollabDocumentEntry entry;
    if (const PWCollabDocumentEntry* found = controller.FindParticipant(number)) {
        entry = *found;
        existing = found->document.lock();
        if (existing)
            DetachDocument(controller, number);
    }
    const std::shared_ptr<PWSPDocument> document = mOpener(reader, existing);
    if (!document || document->GetScriptText() == nullptr)
        return false;
    document->GetWriterManager().SetWriters(controller.GetWriters());
    entry.document = document;
    controller.SetDocumentEntry(number, entry);
    AttachSharedDocument(controller, true);
    if (const PWCollabDocumentEntry* recorded = controller.FindParticipant(number))
        mText.AttachAndReveal(*recorded);
    document->SetModified(true);
    return true;
}

void PWPenwickCollabDelegate::CheckForUpdates(PWCollabController&) {
    // The check the writer would start from the Help menu, which says what it found even when nothing is newer.
    if (PWUpdater* updater = PWUpdater::GetInstance())
        updater->CheckForUpdates(false);
}

bool PWPenwickCollabDelegate::IsCompatibleVersion(PWCollabController&, const std::string& version) {
    if (PWHasDeveloperSwitch(kCompatibilitySwitch))
        return false;
    const PWCollabFactory* factory = PWCollabFactory::GetInstance();
    return factory != nullptr && version == factory->GetVersionString();
}

bool PWPenwickCollabDelegate::IsShareableDocument(PWCollabController&, PWDocument& document) {
    return dynamic_cast<PWSPDocument*>(&document) != nullptr;
}
