#pragma once

#include "core/PWNoncopyable.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "platform/graphics/GraphicsTypes.h"
#include "text/input/PWMouseListener.h"
#include "text/scrolling/PWScrollable.h"

#include <memory>

class PWKeyEvent;
class PWKeyHandlerFactory;
class PWRangeSpec;
class PWStyledText;
class PWTextInterface;

/// The input side of a pane that edits one text: who gets its keys and its clicks, and its blinking caret.
/// Without a text, every operation does nothing.
class PWTextPane : public PWPeriodicAction, public PWMouseListener, pw::noncopyable {
public:
    /// It starts with the key handlers of a plain text, and without a mouse listener.
    PWTextPane();
    ~PWTextPane() override;

    /// The text that the pane shows and does not own; may be null.
    [[nodiscard]] virtual PWStyledText* GetStyledText() const = 0;
    [[nodiscard]] PWTextInterface* GetTextInterface() const;
    [[nodiscard]] PWScrollable* GetScrollable() const;
    /// The part of the window that shows the text.
    [[nodiscard]] virtual PWRect GetViewBounds() const = 0;

    // ---- Keys and clicks

    [[nodiscard]] PWKeyHandlerFactory& GetKeyHandlerFactory() const { return *mKeyHandlers; }
    void SetKeyHandlerFactory(std::unique_ptr<PWKeyHandlerFactory> factory);
    /// The text marks the event handled if it uses the key.
    virtual void ForwardKeyToText(PWKeyEvent& event);

    /// One that ignores everything while the pane has none.
    [[nodiscard]] PWMouseListener& GetMouseListener() const;
    void SetMouseListener(std::shared_ptr<PWMouseListener> listener) { ExchangeMouseListener(std::move(listener)); }
    /// Returns the former one.
    std::shared_ptr<PWMouseListener> ExchangeMouseListener(std::shared_ptr<PWMouseListener> listener);
    void MouseDragged(PWMouseEvent& event) override { GetMouseListener().MouseDragged(event); }

    // ---- The selection and the view

    virtual void SelectRange(const PWRangeSpec& range, bool redraw);
    /// Is told where the view has to be. A window overrides it to move its scroll bars.
    virtual void SetScrollPosition(const PWPoint& position);
    void ScrollBy(ScrollPart horizontal, ScrollPart vertical);
    void ScrollToValues(int horizontal, int vertical);
    /// Hands the text's scroll position to `SetScrollPosition`.
    void SyncScrollPosition();
    void ScrollSelectionIntoView();

    /// One blink of the caret, twice a second while the caret timer runs.
    void PerformAction() override;

protected:
    /// Starting it again begins a full period.
    void StartCaretTimer();
    void StopCaretTimer() { mCaretTimer.reset(); }

private:
    std::unique_ptr<PWKeyHandlerFactory> mKeyHandlers;
    PWPeriodicActionFactory::Invoker mCaretTimer;
    std::shared_ptr<PWMouseListener> mMouseListener;
};
