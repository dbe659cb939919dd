#pragma once

#include "core/PWScopedHandler.h"
#include "panes/windows/PWOmittedSceneWindow.h"
#include "text/undo/PWUndoCmdHandler.h"
#include "views/commands/PXCommandMap.h"

#include <QWidget>

class PXEngineWindow;

/// The small floating window in which an omitted scene is read and edited.
/// While it has the focus, commands apply to its text or are disabled: none reaches the script.
class PXOmittedSceneWindow final : public QWidget, public PWOmittedSceneWindow, private PWUndoCmdHandler {
public:
    PXOmittedSceneWindow();
    ~PXOmittedSceneWindow() override;

    void Open(std::weak_ptr<PWScriptNoteMgr> owner, std::unique_ptr<PWEmbeddedOmittedScene> scene,
              const PWPoint& point) override;
    void RequestClose() override;
    [[nodiscard]] PWRect GetPlacementRect() const override;
    /// As near to that as lies on a screen.
    void SetPlacementRect(const PWRect& rect) override;
    /// Under the Navigator's palette while it shows.
    [[nodiscard]] bool IsPlacementBlocked(const PWRect& rect) const override;

    /// Null unless the window is open.
    [[nodiscard]] PXEngineWindow* GetTextWindow() const { return mTextWindow.get(); }

protected:
    bool event(QEvent* event) override;

private:
    [[nodiscard]] PWTextInterface* GetActiveTextInterface() override;
    [[nodiscard]] PWUndoMgr* GetUndoMgr() override { return &GetHistory(); }
    void AddCommands();
    void TakeCommands(bool take);

    std::unique_ptr<PXEngineWindow> mTextWindow;
    PXCommandMap mCommands;
    std::vector<PWScopedHandler> mForwarding;
    bool mClosing = false;
};

class PXOmittedSceneWindowFactory final : public PWOmittedSceneWindowFactory {
public:
    [[nodiscard]] std::shared_ptr<PWOmittedSceneWindowInterface> CreateWindow() override;
};
