#pragma once

#include "core/PWScopedHandler.h"
#include "platform/graphics/GraphicsTypes.h"
#include "text/display/PWShownLines.h"

#include <QRect>
#include <QRegion>

#include <optional>

class PXTextWindow;

/// Keeps down what a small text's window paints for a key. The text asks for all of its view after any edit, but a
/// key in a field of a few lines mostly changes the line it is typed in, from the caret on: every line that shows the
/// same characters in the same formats at the same place after the key as before keeps its pixels, a line that kept
/// its start keeps those of the words before the first change, and only the rest of the view that the text asked for
/// is painted. So a word marked before the caret or on another line is not drawn again for each key.
class PXFieldKeyRepaint {
public:
    explicit PXFieldKeyRepaint(PXTextWindow& window) : mWindow(window) {}

    /// The key lasts as long as the result lives.
    PWScopedHandler BeginKey();
    /// Has a part of the viewport painted again; an empty rectangle stands for all of it.
    void Invalidate(const QRect& rect = {});

private:
    /// What the view showed as the key began.
    struct Before {
        PWShownLines shown;
        PWPoint scroll;
        QRect caret;
    };

    /// Nothing when the key may change more than its lines: a selection, an empty text with its placeholder, ink
    /// that crosses lines, or what an input method composes.
    [[nodiscard]] std::optional<Before> Snapshot() const;
    void EndKey();
    /// The rows of the view that the key changed, or nothing when it moved more than lines.
    [[nodiscard]] std::optional<QRegion> FindChangedRows(const Before& before) const;
    /// The view's column from which the line after the key may show other pixels than the one in its rows before, all
    /// that its ink reaches included.
    [[nodiscard]] int ChangedFrom(const PWShownLine& before, const PWShownLine& after) const;
    /// The line's rows, from the column on or across the view, and what its ink may reach beyond them.
    [[nodiscard]] QRect Band(const PWShownLine& line, std::optional<int> from = std::nullopt) const;

    PXTextWindow& mWindow;
    std::optional<Before> mBefore;
    QRegion mRequested;
};
