#include "platform/PWApp.h"

#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "core/scheduling/PWScheduler.h"
#include "platform/files/PWFileSpec.h"
#include "platform/fonts/PWFontMappingMgr.h"

namespace {

PWApp* gApp = nullptr;

} // namespace

PWApp* PWApp::GetApp() {
    return gApp;
}

std::string PWApp::DescribeProduct() {
    return gApp ? gApp->GetProductNameAndVersion() : "Penwick";
}

PWApp::PWApp() {
    gApp = this;
    fontnames::SetDefaultSource([this] { return GetDefaultFontName(); });
    PWScheduler::Get().SetIdleWork([this] { Idle(); });
}

PWApp::~PWApp() {
    if (gApp != this)
        return;
    gApp = nullptr;
    fontnames::SetDefaultSource(nullptr);
    PWScheduler::Get().SetIdleWork(nullptr);
}

void PWApp::Startup() {
    if (mStarted)
        return;
    mState = State::Initializing;
    Initialize();
    mStarted = true;
    mState = State::Running;
}

void PWApp::Shutdown() {
    if (!mStarted)
        return;
    mState = State::Terminating;
    Terminate();
    mStarted = false;
    mState = State::Running;
}

void PWApp::Initialize() {
    PWFontMappingMgr::GetInstance()->LoadFromPrefs();
    mAutoSaveMgr = CreateAutoSaveMgr();
}

void PWApp::Terminate() {
    PWFontMappingMgr::GetInstance()->SaveToPrefs();
    mAutoSaveMgr.reset();
}

bool PWApp::Idle() {
    return PWScheduler::RunHandlers();
}

void PWApp::RefreshSystemColors() {
    PWColorUtils::RefreshSystemColors();
}

bool PWApp::OpenDocumentIfExists(const PWFileSpec& spec) {
    if (!spec.Exists())
        return false;
    OpenDocument(spec);
    return true;
}
