#pragma once

#include "collab/PWCollabControllerDelegate.h"
#include "collab/boards/PWDisplayBoardCollabCmdDelegate.h"
#include "collab/text/PWPenwickCollabUndoMgrDelegate.h"
#include "collab/text/PWSPTextCollabCommandDelegate.h"

#include <functional>
#include <memory>

class PWSPDocument;
class PWSPText;

/// The application's side of a collaboration session: applies received commands to the shared script, opens the
/// script that a host shares, puts the collaborative text and undo delegates in place and takes them away, answers
/// the version check, and asks a guest what to do with the script when the session ends.
class PWPenwickCollabDelegate : public PWCollabControllerDelegate {
public:
    /// Opens a window on a new document read from the reader, or, given a document, replaces its content; answers
    /// the document, or null when it could not.
    using DocumentOpener =
        std::function<std::shared_ptr<PWSPDocument>(PWXMLDocument& reader, const std::shared_ptr<PWDocument>& into)>;

    static constexpr char kCompatibilitySwitch[] = "CheckCollabCompatibility";

    explicit PWPenwickCollabDelegate(std::weak_ptr<PWCollabController> controller, DocumentOpener opener);

    void HandlePacket(const PWCollabPacket& packet) override;
    [[nodiscard]] PWScopedHandler HoldDrawing(PWCollabController& controller) override;
    void SessionDidStart(PWCollabController&, int tag, const std::shared_ptr<PWDocument>&, StartKind kind) override;
    void AttachSharedDocument(PWCollabController& controller, bool attach) override;
    [[nodiscard]] bool CanSendEdits(PWCollabController& controller) override;
    void SessionWillEnd(PWCollabController& controller, int reason, bool failed) override;
    void WillShareDocument(PWCollabController& controller) override;
    [[nodiscard]] bool OpenReceivedDocument(PWCollabController& controller, unsigned number,
                                            PWXMLDocument& reader) override;
    void SessionLost(PWCollabController&) override { Report("CLost"); }
    void SessionReconnected(PWCollabController&) override { Report("CReconnect"); }
    void SessionTimedOut(PWCollabController&) override { Report("CTimeOut"); }
    void SessionTimeOutContinued(PWCollabController&) override { Report("CTimeOutCont"); }
    void WillRequestControl(PWCollabController&) override { Report("CControl"); }
    void WillSendChat(PWCollabController&) override { Report("CChatMsg"); }
    void WillSendStatus(PWCollabController&) override { Report("CStatusMsg"); }
    void DidResendDocument(PWCollabController&) override { Report("CRefresh"); }
    /// A writer whose version differs from the host's chose to update: Help > Check for Updates.
    void CheckForUpdates(PWCollabController& controller) override;
    /// The writer's mark goes from the shared script, and the cards that the writer held are free again.
    void ParticipantLeft(std::uint64_t sessionId) override {
        mText.RepaintAllMarks();
        mBoard.ParticipantLeft(sessionId);
    }
    /// A writer who has just been sent the script learns which cards are held.
    void DidSendDocument(PWCollabController& controller, std::uint64_t recipient) override {
        mBoard.ParticipantJoined(controller, recipient);
    }
    /// The notes that the writer held may be opened by the others again.
    void WriterLeft(PWCollabController&, const std::string& writerId) override { mText.ReleaseNotesOf(writerId); }
    /// Refreshes the Navigator palette, and leaves the Beat Board editable only for the writer holding control.
    void ControlChanged(PWCollabController& controller) override;
    [[nodiscard]] bool IsCompatibleVersion(PWCollabController& controller, const std::string& version) override;
    [[nodiscard]] bool IsShareableDocument(PWCollabController& controller, PWDocument& document) override;
    /// A guest is asked to save and close, or keep, the script when its session ends.
    [[nodiscard]] virtual bool ShowsSessionEndPrompt() const { return true; }

    [[nodiscard]] PWSPTextCollabCommandDelegate& GetTextDelegate() { return mText; }
    [[nodiscard]] PWDisplayBoardCollabCmdDelegate& GetBoardDelegate() { return mBoard; }

private:
    static void Report(const char* event);
    [[nodiscard]] static PWSPText* GetScriptText(PWDocument* document);
    void DetachDocument(PWCollabController& controller, unsigned number);
    static void SetBeatBoardEditable(PWDocument* document, bool editable);
    static void AskToKeepOrCloseScript(const std::weak_ptr<PWDocument>& document, bool failed);

    std::weak_ptr<PWCollabController> mController;
    DocumentOpener mOpener;
    bool mSendingAllowed = true;
    std::unique_ptr<PWPenwickCollabUndoMgrDelegate> mUndo;
    PWSPTextCollabCommandDelegate mText;
    /// Made after the text's, and so gone before it.
    PWDisplayBoardCollabCmdDelegate mBoard;
};
