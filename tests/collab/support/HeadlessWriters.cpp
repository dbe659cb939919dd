#include "tests/collab/support/HeadlessWriters.h"

#include "collab/PWCollabChatDialog.h"
#include "collab/PWCollabFactory.h"
#include "collab/PWCollabTypes.h"
#include "collab/PWPenwickCollabDelegate.h"
#include "collab/wamp/PWCollabClient.h"
#include "core/PWAbstractSingleton.h"
#include "core/async/MainLoop.h"
#include "core/input/PWKeyEvent.h"
#include "core/ranges/PWRangeSpec.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/prefs/PWPreference.h"
#include "script/text/PWSPText.h"
#include "xml/XMLFormat.h"
#include "xml/document/PWXMLDocument.h"

#include <thread>

namespace {

/// Says yes: the host lets every writer in.
class AgreeingDialogs final : public PWHeadlessDialogFactory {
protected:
    Answer MessageImp(const PWMessageRequest&) override { return {DialogResponse::OK}; }
};

/// A chat window that nobody sees.
class UnseenChat final : public PWCollabChatDialog {
public:
    using PWCollabChatDialog::PWCollabChatDialog;
    void Prepare(bool) override {}
    void Close() override {}
    void AddChatMessage(const PWCollabPacket&) override {}
    void AddStatusMessage(const PWCollabPacket&) override {}
    void AddBroadcastMessage(const PWCollabPacket&) override {}
    std::string GetTypedText() override { return {}; }
    void Hide() override {}
    void Show() override {}
    void SetSessionId(const std::string& id) override { mSessionId = id; }
    [[nodiscard]] std::string GetSessionId() const override { return mSessionId; }
    void SetSharedScript(const std::string&) override {}
    void SetEditorName(const std::string&) override {}
    void UpdateParticipants(const Users&) override {}
    void RedrawParticipants() override {}

private:
    std::string mSessionId;
};

/// Hosts under the name it is given; nothing else is ever asked of it here.
class HeadlessFactory final : public PWCollabFactory {
public:
    void GetSessionParameters(PWCollabSessionParameters& parameters) override {
        parameters.mode = PWCollabSessionParameters::Mode::Host;
        parameters.userName = hostName;
    }
    std::unique_ptr<PWCollabChatDialog> CreateChatDialog(std::weak_ptr<PWCollabChatController> chat) override {
        return std::make_unique<UnseenChat>(std::move(chat));
    }

    std::string hostName;
};

} // namespace

HeadlessWriters::HeadlessWriters(const std::string& host, int port, const std::string& authorityPath)
    : mDialogs(std::make_unique<PWScopedInstance<PWDialogFactory>>(std::make_unique<AgreeingDialogs>())),
      mFactory(std::make_unique<PWScopedInstance<PWCollabFactory>>(std::make_unique<HeadlessFactory>())),
      mWaker([](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
              pw::async::MainLoop::Post([] {});
          }
      }) {
    InstallXMLFormat();
    PWPreference preference;
    preference.Save(PWCollabFactory::kServerHostKey, host);
    preference.Save(PWCollabFactory::kServerPortKey, port);
    preference.Save(PWCollabFactory::kAuthorityFileKey, authorityPath);
    PWCollabClient::Install();
}

HeadlessWriters::~HeadlessWriters() {
    LeaveAll();
    mWriters.clear();
}

HeadlessWriters::Writer& HeadlessWriters::Add(const std::string& name) {
    auto writer = std::make_unique<Writer>();
    writer->name = name;
    writer->controller = std::make_shared<PWCollabController>();
    std::unique_ptr<PWCollabControllerDelegate> delegate = std::make_unique<PWPenwickCollabDelegate>(
        writer->controller,
        [this, controller = writer->controller.get()](PWXMLDocument& reader, const std::shared_ptr<PWDocument>&) {
            auto document = std::make_shared<PWSPDocument>();
            document->ReadFromXML(reader, "Shared");
            mReceived[controller] = document;
            return document;
        });
    writer->controller->SetDelegate(delegate);
    mWriters.push_back(std::move(writer));
    return *mWriters.back();
}

bool HeadlessWriters::Host(Writer& host, std::shared_ptr<PWSPDocument> script, std::chrono::seconds wait) {
    static_cast<HeadlessFactory&>(*PWCollabFactory::GetInstance()).hostName = host.name;
    host.document = std::move(script);
    host.controller->RunSessionDialog({});
    PWCollabSessionStart start;
    start.host = true;
    start.document = host.document;
    host.controller->StartSession(start);
    return PumpUntil([&] { return host.controller->IsAdmitted() && host.controller->GetSharedDocument(); }, wait);
}

bool HeadlessWriters::Join(Writer& guest, const std::string& room, std::chrono::seconds wait) {
    guest.controller->PrepareJoin(room, guest.name);
    guest.controller->StartSession({});
    if (!PumpUntil([&] { return guest.controller->IsDocumentReceived() && mReceived.contains(guest.controller.get()); },
                   wait))
        return false;
    guest.document = mReceived.at(guest.controller.get());
    return true;
}

void HeadlessWriters::LeaveAll() {
    for (const auto& writer : mWriters)
        if (writer->controller->IsInSession())
            writer->controller->EndSession(0, true);
    PumpUntil(
        [&] {
            return std::ranges::none_of(mWriters, [](const auto& writer) { return writer->controller->IsInSession(); });
        },
        std::chrono::seconds(10));
}

void HeadlessWriters::Pump() {
    if (pw::async::MainLoop* loop = pw::async::MainLoop::GetCurrent())
        loop->PumpMessage();
}

bool HeadlessWriters::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Pump();
    }
    return true;
}

std::string HeadlessWriters::TextOf(const PWSPDocument& document) {
    const PWSPText& text = *document.GetScriptText();
    return text.GetText(PWRangeSpec(0, text.GetTextLength()));
}

void HeadlessWriters::TypeKey(PWSPText& text, char character) {
    // Backspace and Enter are keys of their own on the keyboard, not the characters that they stand for.
    const auto key = [character] {
        switch (character) {
        case '\b':
            return PWKey(KeyCode::Backspace);
        case '\r':
            return PWKey(KeyCode::Enter);
        default:
            return PWKey(std::string(1, character));
        }
    }();
    PWKeyEvent event(key);
    text.HandleKeyEvent(event);
}
