#include "collab/qt/PXCollabFactory.h"

#include "collab/PWCollabTypes.h"
#include "collab/qt/PXCollabChatDialog.h"
#include "collab/wamp/PWCollabClient.h"
#include "platform/qt/ui/PXApp.h"
#include "text/writers/PWWriter.h"

PXCollabFactory::PXCollabFactory(PXCollabScriptSource scripts) : mScripts(std::move(scripts)) {
    PWCollabClient::Install();
}

void PXCollabFactory::GetSessionParameters(PWCollabSessionParameters& parameters) {
    // Where to connect comes from the settings, whatever the record held.
    parameters.connection = GetConfiguredConnection();
    const std::string name =
        parameters.userName.empty() ? PWWriter::GetCurrentWriter().GetName() : parameters.userName;
    PXCollabPropertySheet sheet(mScripts, name, PXApp::GetSafeOwner());
    const int result = PXApp::RunModalForCode(sheet);
    using Mode = PWCollabSessionParameters::Mode;
    if (result == PXCollabPropertySheet::kHosted) {
        parameters.userName = sheet.GetUserName();
        parameters.script = sheet.GetSelectedScript();
        parameters.scriptPath = sheet.GetSelectedScript() ? std::string() : sheet.GetSelectedPath();
        // A recent script is opened first: only an open script can be shared.
        if (!parameters.script && !parameters.scriptPath.empty() && mScripts.openPath)
            parameters.script = mScripts.openPath(parameters.scriptPath);
        parameters.mode = Mode::Host;
    } else if (result == PXCollabPropertySheet::kJoined) {
        parameters.userName = sheet.GetUserName();
        parameters.sessionId = sheet.GetSessionId();
        parameters.mode = Mode::Join;
    } else {
        parameters.mode = Mode::Cancelled;
    }
}

std::unique_ptr<PWCollabChatDialog> PXCollabFactory::CreateChatDialog(std::weak_ptr<PWCollabChatController> chat) {
    // The main window owns the window, as it owns every window of the program: the two close and go together.
    return std::make_unique<PXCollabChatDialog>(std::move(chat), PXApp::GetMainWnd());
}
