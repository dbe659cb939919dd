#pragma once

#include "collab/PWCollabChatDialog.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabControllerDelegate.h"
#include "collab/PWCollabFactory.h"
#include "collab/PWCollabTypes.h"
#include "document/PWSPDocument.h"
#include "tests/collab/support/FakeCollabNetwork.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// Answers as the scripted factory does, and keeps the progress windows' cancel buttons within reach.
class CollabDialogs : public ScriptedDialogFactory {
public:
    struct Progress {
        std::string message;
        CancelCallback cancel;
    };
    std::unique_ptr<PWIndeterminateProgressDlg> CreateIndeterminateProgressDialogEx(const std::string& title,
                                                                                    const std::string& message,
                                                                                    CancelCallback onCancel) override;
    std::vector<Progress> progresses;
    /// Runs as each message shows, before it is answered.
    std::function<void(const PWMessageRequest&)> onMessage;
    /// How often the newest message was dismissed, whichever it was.
    int newestDismissed = 0;

protected:
    Answer MessageImp(const PWMessageRequest& request) override;
    void StopModalImp() override { ++newestDismissed; }
};

/// What a chat window was told.
class RecordingChatDialog : public PWCollabChatDialog {
public:
    struct Line {
        std::string name;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    using PWCollabChatDialog::PWCollabChatDialog;

    void Prepare(bool joined) override { prepared = true, this->joined = joined; }
    void Close() override { closed = true; }
    void AddChatMessage(const PWCollabPacket& packet) override;
    void AddStatusMessage(const PWCollabPacket& packet) override;
    void AddBroadcastMessage(const PWCollabPacket& packet) override { broadcasts.push_back(packet.GetPayload()); }
    std::string GetTypedText() override { return {}; }
    void Hide() override { shown = false; }
    void Show() override { shown = true; }
    void SetSessionId(const std::string& id) override { sessionId = id; }
    [[nodiscard]] std::string GetSessionId() const override { return sessionId; }
    void SetSharedScript(const std::string& name) override { script = name; }
    void SetEditorName(const std::string& name) override { editorName = name; }
    void UpdateParticipants(const Users& users) override;
    void RedrawParticipants() override {}

    bool prepared = false, joined = false, shown = false, closed = false;
    std::string sessionId, script, editorName;
    std::vector<Line> chat, statuses;
    std::vector<std::string> participants, broadcasts;
};

class TestCollabFactory : public PWCollabFactory {
public:
    void GetSessionParameters(PWCollabSessionParameters& parameters) override;
    std::unique_ptr<PWCollabChatDialog> CreateChatDialog(std::weak_ptr<PWCollabChatController> chat) override;
    [[nodiscard]] std::string GetVersionString() const override { return "13.3.1"; }

    std::function<void(PWCollabSessionParameters&)> sheet;
    /// Makes the chat windows instead of recording ones, when set.
    std::function<std::unique_ptr<PWCollabChatDialog>(std::weak_ptr<PWCollabChatController>)> makeDialog;
    std::vector<RecordingChatDialog*> dialogs;
};

/// The application's side as far as a test needs it: it opens the script that arrives and keeps the documents.
class TestCollabDelegate : public PWCollabControllerDelegate {
public:
    void HandlePacket(const PWCollabPacket& packet) override {
        if (onCommand)
            onCommand(packet);
        commands.push_back(packet);
        commandHolds.push_back(drawingHeld ? holds : 0);
    }
    PWScopedHandler HoldDrawing(PWCollabController&) override {
        ++holds;
        return PWScopedHandler([this] { drawingHeld = true; }, [this] { drawingHeld = false; });
    }
    bool CanSendEdits(PWCollabController&) override { return true; }
    bool OpenReceivedDocument(PWCollabController& controller, unsigned number, PWXMLDocument& reader) override;
    bool IsCompatibleVersion(PWCollabController&, const std::string& version) override {
        return version == compatibleVersion;
    }
    void ControlChanged(PWCollabController&) override { ++controlChanges; }
    void ParticipantLeft(std::uint64_t id) override { left.push_back(id); }
    void SessionWillEnd(PWCollabController&, int, bool failed) override { endings.push_back(failed); }
    void CheckForUpdates(PWCollabController&) override { ++updateChecks; }
    void AttachSharedDocument(PWCollabController&, bool attach) override { attaches.push_back(attach); }

    std::string compatibleVersion = "13.3.1";
    std::vector<PWCollabPacket> commands;
    /// Runs as each command arrives, before it is recorded.
    std::function<void(const PWCollabPacket&)> onCommand;
    /// How often the drawing was held; for each command, the hold it came in, or 0 outside one.
    int holds = 0;
    bool drawingHeld = false;
    std::vector<int> commandHolds;
    std::vector<std::shared_ptr<PWSPDocument>> opened;
    std::vector<std::uint64_t> left;
    std::vector<bool> endings, attaches;
    int controlChanges = 0, updateChecks = 0;
};

/// Writers in one process, each with a controller, on one fake network.
class CollabTest : public testing::Test {
protected:
    struct Writer {
        std::shared_ptr<PWCollabController> controller;
        TestCollabDelegate* delegate = nullptr;
        std::shared_ptr<PWSPDocument> document;
        std::string name;

        [[nodiscard]] FakeCollabClient& Client(const FakeCollabNetwork& network) const {
            return network.ClientOf(*controller);
        }
    };

    CollabTest();
    ~CollabTest() override;

    [[nodiscard]] Writer MakeWriter(const std::string& name);
    /// A writer with the application's own delegate, whose opener reads the shared script into a document of its
    /// own, kept in `received`.
    [[nodiscard]] Writer MakeTextWriter(const std::string& name);
    /// Makes the guest's document the script that it received.
    void TakeReceived(Writer& guest);
    /// Shares a new script with one scene and reports the host joined.
    void Host(Writer& host, const std::string& text = "INT. HOUSE - DAY");
    /// The same with a script of these paragraphs.
    void Host(Writer& host, const std::vector<std::pair<std::string, std::string>>& paragraphs);
    /// Shares a new script of these paragraphs from the sheet, and leaves the connection to report.
    void StartHosting(Writer& host, const std::vector<std::pair<std::string, std::string>>& paragraphs);
    /// Joins the room and waits for the host's welcome, which the host's user allows.
    void Join(Writer& guest, bool allow = true);
    /// What the sheet or a link would have done before the chat window starts the session.
    void PrepareJoin(Writer& guest) { guest.controller->PrepareJoin("room-1", guest.name); }
    /// Starts the guest's session in the room and reports it connected: the guest asks to join, and the host's answer
    /// is still to come.
    void AskToJoin(Writer& guest);
    /// Runs the UI thread until the condition holds; false after a few seconds, or after the rounds of about a
    /// millisecond each.
    bool PumpUntil(const std::function<bool()>& condition, int rounds = 5000);
    /// Runs the UI thread until nothing more arrives.
    void Settle();
    [[nodiscard]] FakeCollabClient& ClientOf(const Writer& writer) { return network.ClientOf(*writer.controller); }
    [[nodiscard]] RecordingChatDialog* ChatOf(const Writer& writer) const;
    [[nodiscard]] std::string TextOf(const PWSPDocument& document) const;
    /// Types one key as the keyboard would; "\b" is Backspace and "\r" Enter.
    static void TypeKey(PWSPText& text, char character);

    FakePlatform platform;
    ScopedFake<PWDialogFactory, CollabDialogs> dialogs;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    FakeCollabNetwork network;
    PWScopedInstance<PWCollabFactory> factoryScope{std::make_unique<TestCollabFactory>()};
    TestCollabFactory& factory = static_cast<TestCollabFactory&>(*PWCollabFactory::GetInstance());
    std::vector<Writer> writers;
    std::map<PWCollabController*, std::shared_ptr<PWSPDocument>> received;
    /// Told of each script that a text writer receives, before the session takes it: where a test gives it a window.
    std::function<void(PWSPDocument&)> onReceived;
};

/// The threads of this process, as the kernel counts them.
[[nodiscard]] std::ptrdiff_t CountThreads();
