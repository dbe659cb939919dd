#include "panes/windows/PWOmittedSceneWindow.h"

#include "script/commands/PWShowHideImagesCommand.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"

#include <utility>

namespace {
/// From the click.
constexpr PWRect kDefaultPlacement = PWRect::FromSize(20, 0, 500, 200);
} // namespace

PWOmittedSceneWindow::PWOmittedSceneWindow() = default;

PWOmittedSceneWindow::~PWOmittedSceneWindow() {
    if (const auto text = GetText())
        text->SetUndoMgr(nullptr);
}

void PWOmittedSceneWindow::Open(std::weak_ptr<PWScriptNoteMgr> owner, std::unique_ptr<PWEmbeddedOmittedScene> scene,
                                const PWPoint& point) {
    mOwner = std::move(owner);
    mScene = std::move(scene);
    const PWRect stored = mScene->GetWindowRect();
    SetPlacementRect(stored.IsEmpty() || IsPlacementBlocked(stored) ? kDefaultPlacement + point : stored);

    PWStyledText& text = *mScene->GetText();
    if (text.GetLength() == 0) {
        text.SetFontSpec(PWFontDesc::Font(PWFontSpec::GetDefaultFontName()), PWDocumentRangeSpec(), false);
    } else if (const auto notes = mOwner.lock(); notes && notes->GetText()) {
        const bool shown = notes->GetText()->GetShowImages();
        text.SetShowImages(shown);
        PWShowHideImagesCommand(&text).ReapplyImageVisibility(shown);
    }
    text.SetUndoMgr(&mHistory);
    text.SetSelection(PWRangeSpec(0), false);
    text.ScrollToPosition(0, 0);
}

std::shared_ptr<PWStyledText> PWOmittedSceneWindow::GetText() const {
    return mScene ? mScene->GetText() : nullptr;
}

void PWOmittedSceneWindow::SaveBack() {
    if (const auto owner = mOwner.lock(); owner && mScene) {
        mScene->SetWindowRect(GetPlacementRect());
        owner->UpdateOmittedScene(*mScene);
    }
}

void PWOmittedSceneWindow::EndEditing() {
    if (const auto owner = mOwner.lock(); owner && owner->GetOmittedSceneWindow() == this)
        owner->CloseOmittedSceneWindow();
}
