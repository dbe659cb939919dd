#pragma once

#include "script/alternates/PWAltManager.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/pagination/PWPageRun.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/text/PWSPParagraphRun.h"

#include <vector>

/// What a script kept beside its text before an undo step.
///
/// Of the paragraph runs it holds only those of a window around the step's changes. The window is measured from both
/// ends of the text, so that it means the same stretch before the step and after it.
class PWScriptSideData {
public:
    /// The window starts as the range.
    PWScriptSideData(PWSPText& text, const PWRange& window);

    /// Widens the window to the paragraphs around a range that is about to be edited.
    void Cover(const PWRange& range);
    /// Narrows it to what has been covered or has changed, and notes whether anything has.
    void Settle();
    [[nodiscard]] bool HasChanged() const { return mChanged; }

    /// The same window of the text as it is now.
    [[nodiscard]] PWScriptSideData CaptureOpposite() const;
    /// The text must be as it was.
    void Restore() const;
    /// Marks the notes anchored on a folded block of dual dialogue, once the blocks are folded as they were.
    void MarkNotesInDualDialogue() const;

private:
    /// How much of the text lies before and behind a stretch.
    struct Margins {
        int before;
        int behind;
    };

    [[nodiscard]] PWRange GetWindow() const;
    void NarrowToChanges();
    [[nodiscard]] bool HaveNotesChanged() const;
    void RestoreNotes() const;

    PWSPText* mText;
    int mLength;
    Margins mWindow;
    Margins mCovered;
    std::vector<PWSPParagraphRun> mRuns;
    std::vector<PWPageRun> mLockedPages;
    std::vector<PWDeletionRun> mDeletions;
    PWScriptNoteMgr::NotesMap mNotes;
    PWScriptNoteRunsMgr::Ranges mNoteRanges;
    PWScriptNoteRunsMgr::Orders mNoteOrders;
    /// A paste brings the alternates of its paragraphs into the manager, which undo must take out again.
    PWAltManager::Texts mAlternates;
    bool mChanged = false;
};
