#include "panes/windows/PWOmittedSceneWindow.h"

#include "script/commands/PWShowHideImagesCommand.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"
#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"

#include <memory>
#include <utility>

namespace {
/// From the click.
constexpr PWRect kDefaultPlacement = PWRect::FromSize(20, 0, 500, 200);

/// Lays every paragraph of the text out by the engine's plain paragraph format. The script's indents are a page's:
/// in a window a few inches wide they would leave a cue or a speech a letter or two to a line. The paragraphs keep
/// their own formats, which go back into the script.
void LayOutAsPlainParagraphs(PWStyledText& text) {
    textengine::TextRecord& record = text.GetEngineRef();
    textengine::HookSet hooks = textengine::GetHooks(record);
    hooks.lineFormat = [plain = std::make_shared<const textengine::ParRecord>(record.globals.defaultParagraph)](
                           textengine::TextRecord&, textengine::Offset) { return plain.get(); };
    textengine::SetHooks(record, hooks, true);
}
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
    LayOutAsPlainParagraphs(text);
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
