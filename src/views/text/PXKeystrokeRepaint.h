#pragma once

#include "core/PWScopedHandler.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "platform/graphics/GraphicsTypes.h"
#include "text/display/PWSheetGround.h"
#include "text/display/PWShownLines.h"

#include <QRegion>

#include <optional>

class PXTextWindow;

/// Keeps down what a window paints for a key. A text asks for all of its view after any edit, since marks anywhere
/// may depend on it: a page's header, a cue's continued. But a key that leaves its paragraph the same size moves no
/// other line, so that paragraph is painted at once, and the rest when the typing pauses. A key that changes the
/// paragraph's height, as Enter does, moves the lines below it: those that it moved whole, each as it was, keep
/// their pixels, which move with them, as do the lines of the same page above the paragraph that it left as they
/// were, and all the rest is painted at once. What shortens the text paints all of the view, as does anything else
/// that moves lines. Beside the sheets, in page view, lie only the ground, the strips of a page's colour and the
/// frames, which no key changes unless the pages in view, their colours or the view do: while they stay, a key
/// paints only the sheets' columns. Above the lines that stood still lie the margins and the gaps of the pages
/// above them: while those lines, the sheets and what the pages draw in their margins stay, those keep their pixels
/// too, as does all that lies above a key in a page's first paragraph, where no line of its page lies above it.
class PXKeystrokeRepaint {
public:
    /// In milliseconds on the program's clock, from the last key that left the rest of the view to the pause.
    static constexpr int kPause = 250;

    explicit PXKeystrokeRepaint(PXTextWindow& window);

    /// The key lasts as long as the result lives. Only a key that types, as against one that undoes, may move
    /// lines' pixels, and only when it lengthens the text.
    PWScopedHandler BeginKey(bool types = true);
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
    /// The lines in view as a key began, with the end of the caret's paragraph and the scroll position then.
    struct Lines {
        PWShownLines shown;
        int paragraphEnd = 0;
        PWPoint scroll;
        std::optional<PWSheetGround> ground;
        std::optional<PWPageDressing> dressing;
        /// The top of the caret, in the view's pixels: it may stand taller than its line.
        std::optional<int> caretTop;
    };

    /// Nothing while a range is selected.
    [[nodiscard]] std::optional<Place> FindPlace() const;
    [[nodiscard]] std::optional<Lines> FindLines() const;
    void EndKey();
    /// The lines that the key moved whole, if it moved any that way.
    [[nodiscard]] std::optional<PWMovedLines> FindMovedLines(const Lines& before, const PWShownLines& now) const;
    /// The lines of the page above the caret's paragraph that the key left as they were and where they were.
    [[nodiscard]] std::optional<PWMovedLines> FindStillLines(const Lines& before, const PWShownLines& now,
                                                             int paragraphStart) const;
    /// At the top of a page, where no line above the caret's paragraph shares its page: a band of no lines at the
    /// top of the paragraph's first line, which begins the page and stays where it was, while no line from the
    /// paragraph on reaches above it.
    [[nodiscard]] std::optional<PWMovedLines> FindPageTop(const Lines& before, const PWShownLines& now,
                                                          int paragraphStart) const;
    /// The part of the rows that moving the lines must move: all that they draw and all that the lines before the
    /// key (`before`, the text having since changed in length by `delta`) drew where they land, and none of what is
    /// alike in every row beside them.
    [[nodiscard]] QRect MovedColumns(const PWMovedLines& moved, const QRect& rows, const PWShownLines& before,
                                     int delta) const;
    /// Moves the pixels of the moved lines, and answers what is still to be painted, leaving out those lines and the
    /// ones that stood still.
    /// What is to be painted of the region, which leaves out what lies beside the sheets' columns when what shows
    /// there is as it was before the key (`before`) and the lines now in view are `now`.
    [[nodiscard]] QRegion WithinSheets(const QRegion& region, const std::optional<PWSheetGround>& before,
                                       const std::optional<PWSheetGround>& after) const;
    /// Whether all that shows above the lines that stood still is as it was: the lines there, the sheets and what
    /// the pages draw outside their lines, the page of those lines at its top only, with the fields' values that the
    /// screen shows still theirs.
    [[nodiscard]] bool KeepsAbove(const Lines& before, const PWShownLines& now,
                                  const std::optional<PWSheetGround>& after, const PWMovedLines& still) const;
    /// With `above`, the still lines keep their pixels up to the view's top.
    [[nodiscard]] QRegion KeepLines(const std::optional<PWMovedLines>& moved, const std::optional<PWMovedLines>& still,
                                    bool above, const Lines& before, const PWShownLines& now, int delta,
                                    const QRegion& requested);
    /// The top of the caret in the view, in its pixels; nothing while a range is selected.
    [[nodiscard]] std::optional<int> FindCaretTop() const;

    PXTextWindow& mWindow;
    /// Set during a key that began with a caret.
    std::optional<Place> mPlace;
    std::optional<Lines> mLines;
    bool mTypes = false;
    QRegion mRequested;
    /// Paints the whole view; it outlives its invoker, which each such key makes again so that the pause restarts.
    PWPeriodicFunction mPause;
    PWPeriodicActionFactory::Invoker mPauseDue;
};
