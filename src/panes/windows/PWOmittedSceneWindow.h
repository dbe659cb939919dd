#pragma once

#include "script/scenes/PWOmittedSceneWindowInterface.h"
#include "text/undo/PWUndoMgr.h"

class PWStyledText;

/// All of the window of an omitted scene that needs no toolkit. It edits a copy of the scene, with an undo history of
/// its own, and remembers its place in the scene.
class PWOmittedSceneWindow : public PWOmittedSceneWindowInterface {
public:
    PWOmittedSceneWindow();
    ~PWOmittedSceneWindow() override;

    /// An override calls this, and then shows `GetText`.
    void Open(std::weak_ptr<PWScriptNoteMgr> owner, std::unique_ptr<PWEmbeddedOmittedScene> scene,
              const PWPoint& point) override;
    void SaveBack() override;
    /// For when the user closes the window. The owner has it save back and close, and lets go of it.
    void EndEditing();

    /// Null until the window is open.
    [[nodiscard]] std::shared_ptr<PWStyledText> GetText() const;
    [[nodiscard]] PWUndoMgr& GetHistory() { return mHistory; }

    /// On the screen.
    [[nodiscard]] virtual PWRect GetPlacementRect() const = 0;
    virtual void SetPlacementRect(const PWRect& rect) = 0;
    /// Whether a window there would lie under another that stays in front, so that its stored place is not used.
    [[nodiscard]] virtual bool IsPlacementBlocked(const PWRect& /*rect*/) const { return false; }

private:
    std::weak_ptr<PWScriptNoteMgr> mOwner;
    std::unique_ptr<PWEmbeddedOmittedScene> mScene;
    PWUndoMgr mHistory;
};
