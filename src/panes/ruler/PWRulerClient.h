#pragma once

#include "core/styles/PWParagraphDesc.h"
#include "core/styles/PWTabStop.h"
#include "platform/graphics/GraphicsTypes.h"

#include <vector>

class PWRangeSpec;
class PWSubject;
class PWUndoable;

/// What was under a double click on a ruler.
enum class RulerPart { Nothing = 0, Tab = 2, Indent = 3 };

/// The window under a ruler, through which alone the ruler reads and changes the text.
class PWRulerClient {
public:
    virtual ~PWRulerClient() = default;

    /// The sender of the notifications that concern the ruler, and the history of its changes.
    [[nodiscard]] virtual const PWSubject& GetRulerSubject() const = 0;
    [[nodiscard]] virtual PWUndoable& GetRulerUndoable() = 0;

    [[nodiscard]] virtual int GetZoomPercent() const = 0;
    /// Pixels to a hundred points.
    [[nodiscard]] virtual int GetScale() const { return GetZoomPercent(); }
    /// In pixels, at that scale.
    [[nodiscard]] virtual PWRect GetPageRect() const = 0;
    /// Unscaled.
    [[nodiscard]] virtual PWPoint GetScrollOffset() const = 0;

    [[nodiscard]] virtual PWParagraphDesc GetParagraphDesc(const PWRangeSpec& range) const = 0;
    virtual void SetParagraphDesc(const PWParagraphDesc& format, const PWRangeSpec& range) = 0;
    [[nodiscard]] virtual std::vector<PWTabStop> GetTabStops(const PWRangeSpec& range) const = 0;
    /// A stop of no type removes the one at its position.
    virtual void SetTabStop(const PWTabStop& stop, const PWRangeSpec& range) = 0;
    /// In inches.
    [[nodiscard]] virtual double GetDefaultTabInterval(const PWRangeSpec& range) const = 0;

    /// The line down the text that follows a drag; showing it again moves it.
    virtual void ShowGuideLine(int x) = 0;
    virtual void HideGuideLine() = 0;
    virtual void RulerDoubleClicked(RulerPart /*part*/) {}

    [[nodiscard]] virtual bool HasFocus() const = 0;
    /// The ruler then ignores presses.
    [[nodiscard]] virtual bool IsSuspended() const = 0;
};
