#pragma once

#include "text/TextTypes.h"

#include <optional>
#include <vector>

class PWSPText;

/// Lays out again the pages of a script whose marks an edit changed from afar.
///
/// After an edit the engine lays out again the pages whose lines or breaks saw the edited text, but a page's marks,
/// and so the room it keeps for them, are read from further back: a speech that goes on over a break reaches back to
/// its cue, however many pages before, and a page goes on with a scene only once some scene heading came before it
/// and no act since, so the first heading decides for every page up to it, and an act for the pages after it up to
/// the next heading. The watch notes what the edits touched and, once the layout has taken them in, makes stale the
/// pages that read those marks, so that the pages come out as a fresh layout's.
class PWPageMarksWatch {
public:
    /// Outlives the watch, and is the script's own text.
    explicit PWPageMarksWatch(PWSPText& text) : mText(text) {}

    /// Characters came or, with a negative `delta`, went. `mayReshape` unless they only added to a paragraph.
    void TextEdited(int offset, int delta, bool mayReshape);
    /// The paragraphs of the range may have other elements now.
    void FormatsChanged(const PWRange& range);
    /// Called once a pass of layout has built pages again: lays out again those whose marks the edits since the last
    /// call may have changed, and that the layout would otherwise keep.
    void Reconcile();

private:
    /// Makes stale the pages that start in the speech that goes on after the offset.
    void RelayoutSpeechAfter(int offset);
    /// Makes stale the pages from the offset up to the next scene heading.
    void RelayoutSceneAfter(int offset);
    void RelayoutAroundFirstHeading();
    void Touch(const PWRange& range);
    /// Whether taking out the characters joins an act paragraph to its neighbour, which ends the act.
    [[nodiscard]] bool JoinsAnAct(int offset, int count) const;
    /// Brings the act paragraphs up to date with what the edits since the last pass touched; whether an act came,
    /// went or changed its place there.
    [[nodiscard]] bool GatherActs();
    [[nodiscard]] std::vector<PWRange> FindActs(int from, int to) const;

    PWSPText& mText;
    /// Where the first scene heading was when the pages were laid out, moved along with the edits since; none when
    /// there was no heading. Unknown until the first pass.
    std::optional<std::optional<int>> mFirstHeading;
    /// All that the edits since the last pass touched.
    std::optional<PWRange> mTouched;
    /// Whether those edits joined an act paragraph to its neighbour, which ends the act.
    bool mActsMayHaveMoved = false;
    /// The act paragraphs, each with its paragraph break, in text order, as the last pass found them and moved along
    /// with the edits since. A single character can take one out: the break that parts it from its neighbour.
    std::vector<PWRange> mActs;
    /// The length that the text has after the edits that the watch was told of; none before the first pass. Edits
    /// made unseen, as when a script is read, leave it wrong, and the acts are then gathered again.
    std::optional<int> mLength;
};
