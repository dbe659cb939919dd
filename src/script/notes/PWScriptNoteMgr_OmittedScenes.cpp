// The window that shows what an omitted scene hides.

#include "core/messaging/PWNotificationCenter.h"
#include "script/ScriptNotifications.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/scenes/PWOmittedSceneWindowInterface.h"
#include "script/text/PWSPText.h"

#include <utility>

void PWScriptNoteMgr::ShowOmittedSceneAt(int offset) {
    if (!mText)
        return;
    pw::Notifications().PostGenericNotification(notifications::kTextChanged);
    CloseOmittedSceneWindow();
    const PWEmbeddedRef object = mText->MakeEmbeddedRef(offset);
    auto* factory = PWOmittedSceneWindowFactory::GetInstance();
    if (object.GetKind() != EmbedKind::OmittedScene || !factory)
        return;
    const auto window = mOmittedSceneWindow = factory->CreateWindow();
    if (window) {
        window->Open(weak_from_this(), std::make_unique<PWEmbeddedOmittedScene>(object.GetEngineRecord()),
                     mText->ConvertToSurfacePoint(mText->GetOffsetRect(offset).GetTopLeft()));
    }
}

void PWScriptNoteMgr::CloseOmittedSceneWindow() {
    if (const auto window = std::exchange(mOmittedSceneWindow, nullptr)) {
        window->SaveBack();
        window->RequestClose();
    }
}

void PWScriptNoteMgr::RefreshOmittedSceneWindow() {
    if (mOmittedSceneWindow)
        mOmittedSceneWindow->SaveBack();
}

void PWScriptNoteMgr::UpdateOmittedScene(const PWEmbeddedOmittedScene& scene) {
    if (!mText)
        return;
    // The scene may have been restored or deleted while its window was open.
    const bool isInText =
        mText->VisitEmbeddedRefs(WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int) {
            return object.GetEngineRecord() == scene.GetEngineRecord() ? PWVisitorStatus::Stop
                                                                       : PWVisitorStatus::Continue;
        });
    if (!isInText)
        return;
    const PWEmbeddedOmittedScene stored(scene.GetEngineRecord());
    scene.StoreInTextEngine();
    if (stored.GetText()->GetAttributedText() != scene.GetText()->GetAttributedText())
        mText->Post(notifications::kDocModified);
}
