#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "script/ScriptNotifications.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/ScriptTokens.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/styled/PWStyleRunDiver.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

using namespace pw::textinterface::range;

namespace {

constexpr int kBlockLength = PWEmbeddedRef::kLength;

/// Run by run, so that what is not marked stays, and a run that reaches out of the range is settled inside it.
/// Returns how many units went.
int SettleRuns(PWStyledText& text, const PWRange& range, bool accept) {
    struct Change {
        PWRange range;
        bool isDeletion;
    };
    std::vector<Change> changes;
    for (PWStyleWalker run(text, range); !range.IsEmpty() && run.Current();) {
        // A block of dual dialogue is judged by its columns.
        if (PWTrackedMarks::Of(run.GetStyle()).IsMarked() &&
            PWEmbeddedRef(run.GetStyleRef()).GetKind() != EmbedKind::DualDialogue)
            changes.push_back({run.GetClippedRange(), run.GetTrackedDeletionNumber() != 0});
    }

    PWFontDesc unmarked = accept ? PWFontDesc::TrackedAdditionNumber(0) : PWFontDesc::TrackedDeletionNumber(0);
    if (accept)
        unmarked.SetTrackedAdditionTimestamp(0);
    else
        unmarked.SetTrackedDeletionTimestamp(0);
    int removed = 0;
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        if (change->isDeletion == accept) {
            text.PrepareRemovalUndo(change->range.start, change->range.end);
            text.RemoveRange(change->range);
            removed += change->range.GetLength();
        } else {
            text.SetFontSpec(unmarked, change->range);
        }
    }
    return removed;
}

/// A block that was added or struck with the paragraph break before it is one change with that break: a verdict on
/// the block alone reaches the break too, or an empty paragraph would be left marked.
PWRange WithBreakOfBlock(const PWSPText& text, const PWRange& change) {
    PWTrackedMarks marks;
    if (change.GetLength() != kBlockLength || change.start == 0 || text.GetCharAt(change.start - 1) != u'\r' ||
        !text.IsWholeTrackedDualDialogue(change, &marks))
        return change;
    const bool isSameChange = text.GetTrackedChangeRangeAt(change.start - 1, &marks).Contains(change.start - 1);
    return isSameChange ? PWRange(change.start - 1, change.end) : change;
}

void SettleAll(PWStyledText& text, bool accept) {
    if (accept)
        text.AcceptTrackedChanges(DOCUMENT);
    else
        text.RejectTrackedChanges(DOCUMENT);
}

} // namespace

void PWSPText::SetTrackChanges(bool on, bool keep) {
    const std::uint8_t state = on;
    if (const PWScriptToken token(*this, tokens::kTrackChangesStateChanged, state, keep); token.IsAccepted())
        PWMultiPageText::SetTrackChanges(on, keep);
}

/// A block that is left without words goes, with its paragraph mark if the range has that. Returns how many units of
/// the range went.
int PWSPText::ChangeColumnsInRange(const PWRange& range, const std::function<void(PWStyledText&)>& change) {
    int removed = 0;
    if (range.IsEmpty())
        return removed;
    ForEachEmbeddedRef(WalkDirection::Backward, range, [&](const PWEmbeddedRef&, int offset) {
        bool isEmpty = false;
        ChangeDualDialogue(offset, [&](PWEmbeddedDualDialogue& block) {
            for (PWStyledText* column : {block.GetLeftText(), block.GetRightText()}) {
                column->SetChangeTracker(GetChangeTracker());
                change(*column);
            }
            isEmpty = block.IsEmpty();
        });
        if (!isEmpty)
            return;
        const PWRange paragraph = GetParagraphRange(offset);
        const bool isAlone = GetParagraphWords(*this, offset).GetLength() == kBlockLength;
        const PWRange gone = isAlone ? paragraph : PWRange(offset, offset + kBlockLength);
        removed += std::min(gone.end, range.end - removed) - gone.start;
        PrepareRemovalUndo(gone.start, gone.end);
        RemoveRange(gone);
    });
    return removed;
}

int PWSPText::RecordChange(const PWRange& range, int writer, bool backward) {
    const int removed = ChangeColumnsInRange(
        range, [&](PWStyledText& column) { column.RecordChange(column.GetWholeRange(), writer, true); });
    return removed + PWMultiPageText::RecordChange({range.start, range.end - removed}, writer, backward);
}

void PWSPText::OnChangeRecorded(const PWRange& range, int anchor, const std::string& writerName) {
    if (mCommandDelegate)
        mCommandDelegate->TrackedChangeRecorded(*this, range, anchor, writerName);
}

PWRange PWSPText::AcceptTrackedChanges(const PWRangeSpec& range) {
    return ResolveTrackedChanges(GetRangeOffsets(range), true);
}

PWRange PWSPText::RejectTrackedChanges(const PWRangeSpec& range) {
    return ResolveTrackedChanges(GetRangeOffsets(range), false);
}

PWRange PWSPText::ResolveTrackedChanges(const PWRange& range, bool accept) {
    const PWScriptToken token(*this, accept ? tokens::kAcceptTrackedChanges : tokens::kRejectTrackedChanges);
    if (!token.IsAccepted() || range.IsNull())
        return range;
    const PWUndoRecorder step(*this, accept ? undokinds::kAcceptAllChanges : undokinds::kRejectAllChanges);
    const PWTextUpdateBlocker blocker(*this);
    const bool isWhole = range == GetWholeRange();

    PWRange rest = ResolveDualDialogueChanges(accept, range);
    rest = accept ? PWMultiPageText::AcceptTrackedChanges(rest) : PWMultiPageText::RejectTrackedChanges(rest);
    if (isWhole) {
        for (const PWScriptNoteMgr::Note& note : GetScriptNoteMgr()->GetAllNotes()) {
            if (!note->GetText()->HasTrackedChanges())
                continue;
            PrepareUndo(ToPrepareKind(undokinds::kNoteBody), note->GetId());
            SettleAll(*note->GetText(), accept);
        }
    }
    PostTextChanged();
    return rest;
}

/// Settles every change in the columns of the range's dual dialogue; the range comes back shorter by the blocks
/// that went with their changes.
PWRange PWSPText::ResolveDualDialogueChanges(bool accept, const PWRange& range) {
    PWRange rest = range;
    rest.end -= ChangeColumnsInRange(range, [&](PWStyledText& column) { SettleAll(column, accept); });
    UnmarkDualDialogue(rest);
    return rest;
}

/// Once its columns are settled, a block's own marks must not take it away.
void PWSPText::UnmarkDualDialogue(const PWRange& range) {
    PWFontDesc unmarked = PWFontDesc::TrackedAdditionNumber(0);
    unmarked.SetTrackedAdditionTimestamp(0);
    unmarked.SetTrackedDeletionNumber(0);
    unmarked.SetTrackedDeletionTimestamp(0);
    if (range.IsEmpty())
        return;
    ForEachEmbeddedRef(WalkDirection::Forward, range, [&](const PWEmbeddedRef& object, int offset) {
        if (object.GetKind() == EmbedKind::DualDialogue)
            SetFontSpec(unmarked, {offset, offset + kBlockLength});
    });
}

void PWSPText::AcceptTrackedChange(const PWRange& change, const PWRange& inner) {
    ResolveTrackedChange(change, inner, true);
}

void PWSPText::RejectTrackedChange(const PWRange& change, const PWRange& inner) {
    ResolveTrackedChange(change, inner, false);
}

void PWSPText::ResolveTrackedChange(const PWRange& change, const PWRange& inner, bool accept) {
    const PWScriptToken token(*this, accept ? tokens::kAcceptTrackedChange : tokens::kRejectTrackedChange, change,
                              inner);
    PWRange range = WithBreakOfBlock(*this, GetRangeOffsets(change));
    if (!token.IsAccepted() || range.IsEmpty())
        return;
    const PWUndoRecorder step(*this, accept ? undokinds::kAcceptChange : undokinds::kRejectChange);
    const PWTextUpdateBlocker blocker(*this);

    const bool isInside = !inner.IsEmpty() && range.GetLength() == kBlockLength && IsDualDialogueAt(range.start) &&
                          !IsWholeTrackedDualDialogue(range);
    int columnStart = 0;
    range.end -= ChangeColumnsInRange(range, [&](PWStyledText& column) {
        const int length = column.GetLength();
        const auto own = [&](int offset) { return std::clamp(offset - columnStart, 0, length); };
        SettleRuns(column, isInside ? PWRange(own(inner.start), own(inner.end)) : PWRange(0, length), accept);
        columnStart += length;
    });
    if (!isInside) {
        UnmarkDualDialogue(range);
        SettleRuns(*this, range, accept);
    }
    PostTextChanged();
    Post(notifications::kCheckMaxScroll);
    HandleScrollRequest(TextUpdate::Text);
}

bool PWSPText::IsWholeTrackedDualDialogue(const PWRange& range, PWTrackedMarks* marks) const {
    if (range.GetLength() > kBlockLength || !IsDualDialogueAt(range.start))
        return false;
    const PWEmbeddedDualDialogue block(this, GetEmbedRefAt(range.start));
    PWTrackedMarks found;
    for (const PWStyledText* column : {block.GetLeftText(), block.GetRightText()}) {
        if (column->GetTrackedChangeRangeAt(0, &found) != column->GetWholeRange())
            return false;
    }
    if (marks)
        *marks = found;
    return true;
}

bool PWSPText::IsTrackedDeletedDualDialogueAt(int offset) const {
    PWTrackedMarks marks;
    return IsWholeTrackedDualDialogue({offset, offset + kBlockLength}, &marks) && marks.deletedBy != 0;
}

PWTrackedMarks PWSPText::GetTrackedMarks(const textengine::StyleRecord& style, int offset) const {
    if (!IsDualDialogueAt(offset))
        return PWTrackedMarks::Of(style);
    PWTrackedMarks marks;
    return IsWholeTrackedDualDialogue({offset, offset + kBlockLength}, &marks) ? marks : PWTrackedMarks();
}

void PWSPText::SetRevisionMark(int revisionID, const PWRangeSpec& range) {
    const PWFontDesc present = GetFontDesc(range);
    if (!present.IsCustomStyleValid() || present.GetCustomStyle() != revisionID)
        SetFontDesc(PWFontDesc::CustomStyle(revisionID), range, true, false);
}

int PWSPText::GetRevisionMarkOfRange(const PWRangeSpec& range) const {
    const PWFontDesc format = GetFontDesc(range);
    return format.IsCustomStyleValid() ? format.GetCustomStyle() : 0;
}

bool PWSPText::IsRevisionIndexUsed(int revisionIndex) {
    return PWStyleRunDiver::DiveRange(this, DOCUMENT, [&](PWStyleRun& run, PWStyledText&, int) {
               const int id = run.GetStyleKind();
               return id != 0 && GetRevisionMgr().GetIndexOfRevision(id) == revisionIndex ? PWDiverStatus::Stop
                                                                                          : PWDiverStatus::Continue;
           }) == PWDiverStatus::Stop;
}

void PWSPText::ClearUnknownRevisionMarks() {
    const auto clear = [this](PWStyledText& text) {
        for (PWStyleWalker run(text, DOCUMENT); run.Current();) {
            if (run.GetStyleKind() != 0 && !GetRevisionMgr().FindRevision(run.GetStyleKind()))
                text.SetFontSpec(PWFontDesc::CustomStyle(0), run.GetClippedRange());
        }
    };
    const PWTextUpdateBlocker blocker(*this);
    clear(*this);
    ChangeColumnsInRange(GetWholeRange(), clear);
    Post(notifications::kDocModified);
}
