#pragma once

#include "core/messaging/PWObserver.h"

class PWScenePane;
class PWScript;
class PWSPDocument;
class PWSplitView;
class PWSubject;
class PWView;
struct PWSplitViewState;

/// All of a script's window that needs no toolkit. It keeps the panels in step with the script, and marks the
/// document as modified when their arrangement, which is saved with it, changes.
class PWSPWindow : public PWObserver {
public:
    /// May be null.
    [[nodiscard]] virtual PWSPDocument* GetDocument() const = 0;
    [[nodiscard]] PWScript* GetScript() const;
    /// The split view is borrowed, and may be null.
    [[nodiscard]] PWSplitView* GetSplitView() const { return mSplitView; }
    void SetSplitView(PWSplitView* view) { mSplitView = view; }

    /// Once the window has its document.
    virtual void ObserveNotifications();
    void Notify(const PWNotification& notification) override;

    /// A state that is not valid gives way to `ShowScriptInFirstPanel`.
    virtual void ApplySplitViewState(const PWSplitViewState& state);
    /// In the view that the text is in.
    void ShowScriptInFirstPanel();

private:
    [[nodiscard]] static bool IsShownBy(const PWView& view, const PWSubject* pane);
    [[nodiscard]] bool IsOwnPane(const PWSubject* sender) const;
    void RefreshOtherPanel() const;
    void SyncAfterSceneDrag(const PWScenePane* dragged) const;
    void GoToSceneFromCards(const PWSubject* sender) const;

    PWSplitView* mSplitView = nullptr;
};
