#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/messaging/PWObserver.h"

#include <memory>

class PWDisplayPane;
class PWDocument;
class PWMultiPageText;
class PWScript;
class PWScriptPaneInterface;
class PWSplitView;
class PWSubject;
class PWTextDisplay;

/// Knows where the writer is working. Every answer may be null, and so is the instance while there are no windows.
class PWDisplayMgr : public PWAbstractSingleton<PWDisplayMgr>, public PWObserver {
public:
    PWDisplayMgr() { ObserveInvalidateDisplay(); }

    [[nodiscard]] virtual PWDisplayPane* GetActiveDisplayPane() const = 0;
    [[nodiscard]] virtual PWDocument* GetActiveDocument() const = 0;
    [[nodiscard]] virtual PWSplitView* GetActiveSplitView() const = 0;
    [[nodiscard]] virtual PWTextDisplay* GetTextDisplayOf(const PWDocument& document) const = 0;
    [[nodiscard]] virtual PWSplitView* GetSplitViewOf(const PWDocument& document) const = 0;

    /// The active pane, if it shows a text.
    [[nodiscard]] PWTextDisplay* GetActiveTextDisplay() const;
    [[nodiscard]] PWTextDisplay* GetCurrentTextDisplay() const { return GetActiveTextDisplay(); }
    /// The active document's, or without one that of the split view's other panel.
    [[nodiscard]] PWTextDisplay* GetActiveDocumentTextDisplay() const;
    [[nodiscard]] std::shared_ptr<PWMultiPageText> GetActiveDocumentText() const;
    [[nodiscard]] PWScript* GetActiveScript() const;
    [[nodiscard]] bool IsScriptPaneActive() const;
    /// The instance's active pane, if it shows a script; null without an instance.
    [[nodiscard]] static PWScriptPaneInterface* ActiveScriptPane();
    /// The instance's active pane, if it shows a text; null without an instance.
    [[nodiscard]] static PWTextDisplay* ActiveTextDisplay();

    /// The panel in which the local writer shows the script shared in a session: recorded as a panel turns to the
    /// script, cleared as it turns to the Beat Board or the panel goes. Null outside a session.
    [[nodiscard]] PWTextDisplay* GetSharedTextDisplay() const { return mSharedTextDisplay; }
    void SetSharedTextDisplay(PWTextDisplay* display);

    /// "Invalidate Display" from the active display's text refreshes that display.
    void Notify(const PWNotification& notification) override;

private:
    void ObserveInvalidateDisplay();

    PWTextDisplay* mSharedTextDisplay = nullptr;
    /// The same panel as the sender of its notifications, which it posts as it goes.
    const PWSubject* mSharedTextDisplaySubject = nullptr;
};
