#include "collab/PWCollabFactory.h"

#include "collab/PWCollabController.h"
#include "collab/PWCollabWriterColors.h"
#include "platform/PWApp.h"
#include "platform/prefs/PWPreference.h"

#include <fstream>
#include <sstream>

PWCollabFactory::~PWCollabFactory() = default;

std::shared_ptr<PWCollabController> PWCollabFactory::GetController() {
    if (!mController) {
        mController = std::make_shared<PWCollabController>();
        // From now on, run drawing shows the writers of a shared script in their session colours.
        PWSessionWriterColors::SetInstance(std::make_unique<PWCollabWriterColors>());
    }
    return mController;
}

std::string PWCollabFactory::GetVersionString() const {
    const PWApp* app = PWApp::GetApp();
    return app != nullptr ? app->GetVersionString() : std::string();
}

bool PWCollabFactory::IsInSession() const {
    return mController && mController->IsInSession();
}

bool PWCollabFactory::IsSessionDocument(PWDocument* document) const {
    return mController && mController->IsSharedDocument(document);
}

bool PWCollabFactory::HoldsControl() const {
    return !mController || mController->HoldsControlOfShared();
}

bool PWCollabFactory::CanStartSession() const {
    return IsServerConfigured() && !IsInSession() && !(mController && mController->IsLeaving());
}

PWCollabConnectionParams PWCollabFactory::GetConfiguredConnection() {
    const PWPreference preferences;
    PWCollabConnectionParams params;
    params.host = preferences.Get(kServerHostKey, std::string());
    params.port = preferences.Get(kServerPortKey, PWCollabConnectionParams::kDefaultPort);
    if (const auto file = preferences.Get(kAuthorityFileKey, std::string()); !file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        params.authorityPem = text.str();
    }
    return params;
}

bool PWCollabFactory::IsServerConfigured() {
    return !PWPreference().Get(kServerHostKey, std::string()).empty();
}
