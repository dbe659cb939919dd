#pragma once

#include "core/PWScopedHandler.h"

#include <QRegion>
#include <QTimer>

#include <optional>

class PXTextWindow;

/// Keeps down what a window paints for a key. A text asks for all of its view after any edit, since marks anywhere
/// may depend on it: a page's header, a cue's continued. But a key that leaves its paragraph the same size moves no
/// other line, so that paragraph is painted at once, and the rest when the typing pauses.
class PXKeystrokeRepaint {
public:
    /// In milliseconds.
    static constexpr int kPause = 250;

    explicit PXKeystrokeRepaint(PXTextWindow& window);

    /// The key lasts as long as the result lives.
    PWScopedHandler BeginKey();
    /// Has a part of the viewport painted again.
    void Invalidate(const QRect& rect);

private:
    /// Where the caret's paragraph begins, and the band of the viewport that it takes up.
    struct Place {
        int start = 0;
        QRect band;
        int sideways = 0;

        bool operator==(const Place&) const = default;
    };

    /// Nothing while a range is selected.
    [[nodiscard]] std::optional<Place> FindPlace() const;
    void EndKey();

    PXTextWindow& mWindow;
    /// Set during a key that began with a caret.
    std::optional<Place> mPlace;
    QRegion mRequested;
    QTimer mPauseTimer;
};
