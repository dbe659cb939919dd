#include "tests/collab/support/CollabFixture.h"

#include "collab/PWPenwickCollabDelegate.h"
#include "core/input/PWKeyEvent.h"
#include "script/text/PWSPText.h"
#include "xml/document/PWXMLDocument.h"

#include "collab/PWCollabChatController.h"
#include "collab/PWCollabMessages.h"
#include "core/ranges/PWRangeSpec.h"
#include "platform/progress/PWProgressDialog.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tests/collab/support/HeadlessWriters.h"
#include "tests/script/support/ScriptFixture.h"
#include "xml/XMLFormat.h"
#include "xml/document/PWXMLDocument.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {

/// Shows nothing, and can be cancelled by the test.
class UnseenProgress : public PWIndeterminateProgressDlg {
public:
    void RunModal() override {}
    void EndModal() override {}
    void SetText(const std::string&) override {}
    void Pump() override {}
};

} // namespace

PWDialogFactory::Answer CollabDialogs::MessageImp(const PWMessageRequest& request) {
    if (onMessage)
        onMessage(request);
    return ScriptedDialogFactory::MessageImp(request);
}

std::unique_ptr<PWIndeterminateProgressDlg>
CollabDialogs::CreateIndeterminateProgressDialogEx(const std::string&, const std::string& message,
                                                   CancelCallback onCancel) {
    progresses.push_back({message, std::move(onCancel)});
    return std::make_unique<UnseenProgress>();
}

void RecordingChatDialog::AddChatMessage(const PWCollabPacket& packet) {
    collab::PayloadReader payload(packet.GetPayload());
    auto name = payload.Read<std::string>();
    chat.push_back({std::move(name), payload.Read<std::string>()});
}

void RecordingChatDialog::AddStatusMessage(const PWCollabPacket& packet) {
    collab::PayloadReader payload(packet.GetPayload());
    auto name = payload.Read<std::string>();
    statuses.push_back({std::move(name), payload.Read<std::string>()});
}

void RecordingChatDialog::UpdateParticipants(const Users& users) {
    participants.clear();
    for (const auto& [id, user] : users)
        participants.push_back(user->name);
    std::ranges::sort(participants);
}

void TestCollabFactory::GetSessionParameters(PWCollabSessionParameters& parameters) {
    if (sheet)
        sheet(parameters);
}

std::unique_ptr<PWCollabChatDialog> TestCollabFactory::CreateChatDialog(std::weak_ptr<PWCollabChatController> chat) {
    if (makeDialog)
        return makeDialog(std::move(chat));
    auto dialog = std::make_unique<RecordingChatDialog>(std::move(chat));
    dialogs.push_back(dialog.get());
    return dialog;
}

bool TestCollabDelegate::OpenReceivedDocument(PWCollabController& controller, unsigned number, PWXMLDocument& reader) {
    auto document = std::make_shared<PWSPDocument>();
    document->ReadFromXML(reader, "Shared");
    PWCollabDocumentEntry entry;
    if (const PWCollabDocumentEntry* existing = controller.FindParticipant(number))
        entry = *existing;
    entry.document = document;
    controller.SetDocumentEntry(number, entry);
    opened.push_back(std::move(document));
    return true;
}

CollabTest::CollabTest() {
    InstallXMLFormat();
}

CollabTest::~CollabTest() {
    for (Writer& writer : writers)
        if (writer.controller->IsInSession())
            writer.controller->EndSession(0, true);
    Settle();
}

CollabTest::Writer CollabTest::MakeWriter(const std::string& name) {
    Writer writer;
    writer.controller = std::make_shared<PWCollabController>();
    auto delegate = std::make_unique<TestCollabDelegate>();
    writer.delegate = delegate.get();
    std::unique_ptr<PWCollabControllerDelegate> installed = std::move(delegate);
    writer.controller->SetDelegate(installed);
    writer.name = name;
    writers.push_back(writer);
    return writer;
}

void CollabTest::Host(Writer& host, const std::string& text) {
    Host(host, {{"Scene Heading", text}});
}

void CollabTest::Host(Writer& host, const std::vector<std::pair<std::string, std::string>>& paragraphs) {
    StartHosting(host, paragraphs);
    ClientOf(host).Report(pw::io_service::PWPubSubStatus::Joined);
    ASSERT_TRUE(PumpUntil([&] { return host.controller->IsAdmitted() && host.controller->GetSharedDocument(); }));
    for (Writer& writer : writers)
        if (writer.controller == host.controller)
            writer.document = host.document;
}

void CollabTest::StartHosting(Writer& host, const std::vector<std::pair<std::string, std::string>>& paragraphs) {
    host.document = std::make_shared<PWSPDocument>();
    host.document->InitializeNew();
    FillScript(*host.document->GetScript(), paragraphs);
    host.document->SetTitle("Last Post");
    factory.sheet = [&](PWCollabSessionParameters& parameters) {
        parameters.mode = PWCollabSessionParameters::Mode::Host;
        parameters.userName = host.name;
    };
    host.controller->RunSessionDialog({});
    PWCollabSessionStart start;
    start.host = true;
    start.document = host.document;
    host.controller->StartSession(start);
}

CollabTest::Writer CollabTest::MakeTextWriter(const std::string& name) {
    Writer writer = MakeWriter(name);
    std::unique_ptr<PWCollabControllerDelegate> delegate = std::make_unique<PWPenwickCollabDelegate>(
        writer.controller,
        [this, controller = writer.controller.get()](PWXMLDocument& reader, const std::shared_ptr<PWDocument>&) {
            auto document = std::make_shared<PWSPDocument>();
            document->ReadFromXML(reader, "Shared");
            received[controller] = document;
            if (onReceived)
                onReceived(*document);
            return document;
        });
    writer.controller->SetDelegate(delegate);
    writer.delegate = nullptr;
    writers.back() = writer;
    return writer;
}

void CollabTest::TakeReceived(Writer& guest) {
    guest.document = received.at(guest.controller.get());
    for (Writer& writer : writers)
        if (writer.controller == guest.controller)
            writer.document = guest.document;
}

void CollabTest::TypeKey(PWSPText& text, char character) {
    HeadlessWriters::TypeKey(text, character);
}

void CollabTest::AskToJoin(Writer& guest) {
    PrepareJoin(guest);
    guest.controller->StartSession({});
    ClientOf(guest).Report(pw::io_service::PWPubSubStatus::Joined);
}

void CollabTest::Join(Writer& guest, bool allow) {
    dialogs->answers.push_back(allow ? DialogResponse::OK : DialogResponse::Cancel);
    AskToJoin(guest);
    if (allow) {
        ASSERT_TRUE(PumpUntil([&] { return guest.controller->IsDocumentReceived(); }));
        guest.document = guest.delegate->opened.back();
        for (Writer& writer : writers)
            if (writer.controller == guest.controller)
                writer.document = guest.document;
    }
    Settle();
}

bool CollabTest::PumpUntil(const std::function<bool()>& condition, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        scheduler.Advance();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void CollabTest::Settle() {
    // Nothing is in flight once no queue holds a packet and nothing was published for a few rounds in a row.
    int quiet = 0;
    std::size_t published = network.GetPublications().size();
    for (int round = 0; round < 5000 && quiet < 30; ++round) {
        scheduler.Advance();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::size_t now = network.GetPublications().size();
        const bool queued = std::ranges::any_of(
            writers, [](const Writer& writer) { return writer.controller->GetQueuedPacketCount() > 0; });
        quiet = now == published && !queued ? quiet + 1 : 0;
        published = now;
    }
}

RecordingChatDialog* CollabTest::ChatOf(const Writer& writer) const {
    const auto chat = writer.controller->GetChatController();
    if (!chat || chat->GetDialog() == nullptr)
        throw std::logic_error("no chat window");
    return static_cast<RecordingChatDialog*>(chat->GetDialog());
}

std::string CollabTest::TextOf(const PWSPDocument& document) const {
    const PWSPText& text = *document.GetScriptText();
    return text.GetText(PWRangeSpec(0, text.GetTextLength()));
}

std::ptrdiff_t CountThreads() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}
