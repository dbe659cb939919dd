#include "app/CollabShell.h"

#include "app/DocumentOpening.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabLog.h"
#include "collab/PWCollabTypes.h"
#include "collab/PWPenwickCollabDelegate.h"
#include "collab/qt/PXCollabFactory.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/PWApp.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXRecentFileList.h"
#include "xml/document/PWXMLDocument.h"

#include <QString>
#include <QUrl>
#include <fmt/format.h>


namespace CollabShell {

namespace {

constexpr std::string_view kLinkScheme = "pwcollab:";

std::shared_ptr<PWDocument> SharedOf(PWDocument* document) {
    return document ? document->shared_from_this() : nullptr;
}

PXCollabScriptSource MakeScriptSource() {
    PXCollabScriptSource source;
    source.openScripts = [] {
        std::vector<PXCollabScriptSource::OpenScript> scripts;
        for (PXDocumentFrame* frame : PXDocumentTabs::Get().GetFrames()) {
            PWEngineDocument& document = frame->GetPlatformDocument().GetEngineDocument();
            if (dynamic_cast<PWSPDocument*>(&document) == nullptr)
                continue;
            scripts.push_back({SharedOf(&document), document.GetDisplayTitle(),
                               frame->GetPlatformDocument().GetFileSpec().GetFullPath()});
        }
        return scripts;
    };
    source.recentFiles = [] { return PXRecentFileList::Get(); };
    source.activeScript = [] {
        auto* script = dynamic_cast<PWSPDocument*>(PWDisplayMgr::GetInstance()->GetActiveDocument());
        return SharedOf(script);
    };
    source.openFile = DocumentOpening::OnFileOpen;
    source.newFromTemplate = DocumentOpening::OnFileNewTemplate;
    source.openPath = [](const std::string& path) -> std::shared_ptr<PWDocument> {
        const PWFileSpec file(path);
        DocumentOpening::Open(file);
        const PXDocumentFrame* frame = PXDocumentTabs::Get().FindFrame(file);
        return frame ? SharedOf(&frame->GetPlatformDocument().GetEngineDocument()) : nullptr;
    };
    return source;
}

void StartSession(PWCollabController& controller, const std::shared_ptr<PWDocument>& script) {
    PWCollabSessionStart start;
    start.host = controller.IsHosting();
    start.document = script;
    controller.StartSession(start);
}

} // namespace

void Install() {
    PWCollabFactory::SetInstance(std::make_unique<PXCollabFactory>(MakeScriptSource()));
}

std::shared_ptr<PWCollabController> GetController() {
    PWCollabFactory* factory = PWCollabFactory::GetInstance();
    if (factory == nullptr)
        return nullptr;
    std::shared_ptr<PWCollabController> controller = factory->GetController();
    // The controller lives as long as the factory, and so does the delegate given to it here.
    if (controller->GetDelegate() == nullptr) {
        std::unique_ptr<PWCollabControllerDelegate> delegate =
            std::make_unique<PWPenwickCollabDelegate>(controller, OpenReceivedScript);
        controller->SetDelegate(delegate);
    }
    return controller;
}

bool IsOffered() {
    return PWCollabFactory::IsServerConfigured();
}

bool CanCollaborate() {
    const PWCollabFactory* factory = PWCollabFactory::GetInstance();
    return IsOffered() && factory != nullptr && factory->CanStartSession();
}

void OnCollaborate() {
    if (!CanCollaborate())
        return;
    const std::shared_ptr<PWCollabController> controller = GetController();
    std::shared_ptr<PWDocument> script;
    if (!controller->RunSessionDialog([&script](std::shared_ptr<PWDocument>& chosen) { script = chosen; }))
        return;
    if (controller->IsHosting() && !script)
        return;
    StartSession(*controller, script);
}

bool IsCollabLink(std::string_view request) {
    return request.starts_with(kLinkScheme);
}

std::string GetLinkRoom(std::string_view link) {
    if (!IsCollabLink(link))
        return {};
    std::string_view rest = link.substr(kLinkScheme.size());
    while (rest.starts_with('/'))
        rest.remove_prefix(1);
    rest = rest.substr(0, rest.find_first_of("?#/"));
    const QString room = QUrl::fromPercentEncoding(QByteArray(rest.data(), static_cast<qsizetype>(rest.size())));
    return room.trimmed().toUpper().toStdString();
}

bool JoinRoom(const std::string& roomId) {
    if (roomId.empty() || !CanCollaborate())
        return false;
    const std::shared_ptr<PWCollabController> controller = GetController();
    if (!controller->PrepareJoin(roomId, {}))
        return false;
    StartSession(*controller, nullptr);
    return true;
}

std::shared_ptr<PWSPDocument> OpenReceivedScript(PWXMLDocument& reader, const std::shared_ptr<PWDocument>& into) {
    auto document = std::make_shared<PWSPDocument>();
    try {
        document->ReadFromXML(reader, into ? into->GetTitle() : std::string());
    } catch (const std::exception& failure) {
        collab::LogLine(fmt::format("The shared script could not be read: {}", failure.what()));
        return nullptr;
    }
    if (document->GetScriptText() == nullptr)
        return nullptr;
    // A script received again replaces its own window; the first one takes the place of the blank script that a
    // program started to join a session opens with.
    if (PXDocumentFrame* former = into ? PXDocumentTabs::Get().FindFrame(into.get()) : nullptr) {
        DocumentOpening::Show(document);
        // The writer may be in a dialog over the former script, or waiting on it, when the host sends it again.
        PXDocumentTabs::Get().DiscardFrameWhenFree(*former);
    } else {
        DocumentOpening::ShowInPlaceOfBlank(document);
    }
    return document;
}

} // namespace CollabShell
