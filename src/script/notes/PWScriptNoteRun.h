#pragma once

#include "script/notes/ScriptNoteTypes.h"
#include "text/TextTypes.h"

#include <memory>
#include <string>

class PWGraphics;
class PWScriptNote;
class PWScriptNoteMgr;
class PWSPText;

/// The stretch of a script that a note is anchored to, and the marker that shows the note in the margin.
class PWScriptNoteRun {
public:
    PWScriptNoteRun(const PWRange& range, int noteId, std::weak_ptr<PWScriptNoteMgr> notes);

    [[nodiscard]] const PWRange& GetRange() const { return mRange; }
    void SetRange(const PWRange& range) { mRange = range; }
    [[nodiscard]] bool IsPlaced() const { return mRange != kUnplacedRange; }
    [[nodiscard]] int GetNoteId() const { return mNoteId; }
    void SetNoteId(int id) { mNoteId = id; }
    /// Both are null when the note is gone.
    [[nodiscard]] std::shared_ptr<PWScriptNote> GetNote() const;
    [[nodiscard]] std::shared_ptr<PWScriptNote> GetNoteInText(const PWSPText& text) const;
    /// Such a run is empty and stands at the block, whose column keeps the note's real place.
    [[nodiscard]] bool IsInDualDialogue() const { return mInDualDialogue; }
    void SetInDualDialogue(bool inside) { mInDualDialogue = inside; }

    // ---- Following edits. The run takes in only what is inserted strictly inside it.

    void OnTextDeleted(int begin, int end);
    void OnTextInserted(int position, int length);
    void AdjustForEdit(int position, int delta);
    void MoveTo(int start);
    void SelectInText(PWSPText& text) const;

    // ---- The marker. It is drawn, beside a line, in coordinates that are scrolled but not zoomed.

    [[nodiscard]] PWRect ComputeMarkerRect(const PWSPText& text, const PWRect& line) const;
    /// For a paragraph that has `count` notes, of which this is the first.
    void DrawMarker(PWGraphics& graphics, const PWSPText& text, const PWRect& line, int count) const;
    /// In the window's coordinates; empty while it does not show.
    [[nodiscard]] PWRect GetMarkerBounds(const PWSPText& text) const;
    /// Where the marker is, or would be while notes are hidden; what a note's card is placed beside.
    [[nodiscard]] PWRect GetMarkerPlace(const PWSPText& text) const;
    /// Whether the marker shows at a point of the window. A click on it ends its highlight and opens the note.
    bool HitTest(const PWSPText& text, const PWPoint& point, int clickCount);
    void OpenNoteDialog(const PWSPText& text) const;
    /// The marker is larger while the mouse is over it.
    [[nodiscard]] bool IsHighlighted() const { return mHighlighted; }
    void SetHighlighted(PWSPText& text, bool highlighted);
    [[nodiscard]] static std::string GetCountText(int count);

private:
    std::weak_ptr<PWScriptNoteMgr> mNotes;
    int mNoteId;
    PWRange mRange;
    bool mHighlighted = false;
    bool mInDualDialogue = false;
};
