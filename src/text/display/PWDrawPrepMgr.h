#pragma once

#include "core/PWNoncopyable.h"
#include "platform/graphics/PWPaintSurface.h"

#include <deque>
#include <functional>

class PWTextInterface;

/// The pane that a text is to show its changes in. Several panes can show one text, so before the text does anything
/// that depends on the view it lets this one put its own surface and selection in place.
class PWDrawPrepMgr {
public:
    using Callback = std::function<void(PWDrawPrepMgr&)>;

    virtual ~PWDrawPrepMgr() = default;

    [[nodiscard]] virtual PWPaintSurface CreatePaintSurface() = 0;
    /// Not every call is followed by `FinishDrawing`.
    virtual void PrepareToDraw() = 0;
    virtual void FinishDrawing() = 0;

    /// Leaves something to be drawn at the next paint.
    void AddCallback(Callback callback) { mCallbacks.push_back(std::move(callback)); }
    /// Runs and drops the callbacks, oldest first.
    void RunCallbacks();
    void ClearCallbacks() { mCallbacks.clear(); }

private:
    std::deque<Callback> mCallbacks;
};

/// Prepares a pane for drawing for the length of a scope.
class [[nodiscard]] PWDrawPrepScope : pw::noncopyable {
public:
    /// Does nothing without a manager, or unless `active`.
    explicit PWDrawPrepScope(PWDrawPrepMgr* manager, bool active = true);
    ~PWDrawPrepScope();

private:
    PWDrawPrepMgr* mManager;
};

/// Gives a text another draw context, or none, for the length of a scope.
class [[nodiscard]] PWScopedTextPort : pw::noncopyable {
public:
    PWScopedTextPort(PWTextInterface& text, PWDrawPrepMgr* context);
    ~PWScopedTextPort();

private:
    PWTextInterface& mText;
    PWDrawPrepMgr* mPrevious;
};
