#include "text/PWStyledText.h"

#include "core/PWScopedHandler.h"
#include "core/fonts/PWCharsetDetector.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/engine/PWEngineConversions.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"
#include "text/processors/PWTextProcessorList.h"
#include "text/styled/PWStyledTextDelegate.h"
#include "text/styled/PWStyledTextInternals.h"
#include "text/undo/PWEngineUndo.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/Insert.h"

#include <algorithm>

namespace {

/// Whether the undo step that is running puts the paragraph data back by itself.
bool UndoRestoresParagraphData(const PWUndoMgr* undoMgr) {
    const auto* running = undoMgr ? dynamic_cast<const PWEngineUndo*>(undoMgr->GetRunningUndoObject()) : nullptr;
    return running && running->WantsUndoHooks();
}

/// Widens a range that would cut a surrogate pair or an object in two.
PWRange WithWholeCharacters(const PWStyledText& text, PWRange range) {
    const auto splits = [&](int offset) {
        int objectOffset = offset;
        if (text.GetEmbedRefAt(offset) && text.FindEmbeddedRef(WalkDirection::Forward, objectOffset).IsValid())
            return objectOffset != offset;
        return PWStringUtils::IsLowSurrogate(text.GetCharAt(offset)) &&
               PWStringUtils::IsHighSurrogate(text.GetCharAt(offset - 1));
    };
    if (range.IsEmpty())
        return range;
    return {range.start - splits(range.start), range.end + splits(range.end)};
}

} // namespace

void PWStyledText::SetText(std::string_view text, const PWRangeSpec& range, bool keepFormat) {
    SetWideText(PWStringUtils::GetWStringFromUTF8(text), range, keepFormat);
}

void PWStyledText::SetWideText(std::u16string_view text, const PWRangeSpec& range, bool keepFormat) {
    const PWScopedHandler announcement([this] { PostTextChanged(); });
    const PWDrawPrepScope drawing(mDrawContext, !IsUpdateSuspended());
    const PWTextUpdateBlocker blocker(*this);
    const PWRange replaced = GetRangeOffsets(range);
    if (replaced.IsNull() || (replaced.IsEmpty() && text.empty()))
        return;

    const bool atSelection = replaced == GetSelectionOffsets();
    std::optional<PWFontDesc> oldFormat;
    if (keepFormat && !replaced.IsEmpty()) {
        oldFormat = GetFontDesc(replaced);
        oldFormat->SetAdornmentStyle(0);
    }
    const int offset = DeleteForReplacement(replaced);
    if (text.empty())
        return;

    const PWRange inserted(offset, offset + static_cast<int>(text.size()));
    PrepareInsertionUndo(offset, inserted.GetLength());
    textengine::InsertText(EngineRef(), text, offset);
    ReportEdit(atSelection);
    if (oldFormat)
        SetFontDesc(*oldFormat, inserted);
    MarkAddition(inserted, 0);
    SetSelection(PWRangeSpec(inserted.end), false);
}

/// Leaves the caret, and returns, where the new text is to go: after what tracking has only struck out.
int PWStyledText::DeleteForReplacement(const PWRange& range, int writer) {
    int offset = range.start;
    if (!range.IsEmpty()) {
        const PWRange deleted = WithWholeCharacters(*this, AdjustDeleteRange(range));
        const int removed = DeleteText(range, writer);
        offset = IsTrackingChanges() ? deleted.end - removed : deleted.start;
    }
    // A caret that is there already keeps the format that was chosen for typing.
    if (GetSelectionOffsets() != PWRange(offset, offset))
        SetSelection(PWRangeSpec(offset), false);
    return offset;
}

PWRange PWStyledText::ReplaceText(std::string_view text, const PWRangeSpec& range) {
    const PWCharsetDetector detector(text, PWScripts::AllButLatin);
    const PWRange inserted = InsertAttributedText(detector.GetAttributedString(), range);
    PostTextChanged();
    Post(notifications::kSelectionChanged);
    UpdateScrollPosition();
    Post(notifications::kScrollPositionChanged);
    return inserted;
}

PWRange PWStyledText::InsertAttributedText(const PWAttributedString& string, const PWRangeSpec& range, bool replace) {
    const PWRange target = GetRangeOffsets(range);
    if (target.IsNull())
        return target;
    const PWTextUpdateBlocker blocker(*this);
    if (replace && string.Empty())
        DeleteText(target);
    else if (replace)
        SetText(string.GetText(), target);

    const bool followsStruckText = replace && !string.Empty() && IsTrackingChanges();
    const int start = followsStruckText ? GetSelectionOffsets().end - string.GetLength() : target.start;
    for (auto [run, format] : string.GetAttr()) {
        if (followsStruckText)
            format.ClearTrackedValidity();
        const PWRange piece(start + std::max(run.start, 0), start + std::min(run.end, string.GetLength()));
        // New characters leave with the undo of their insertion, whatever their format. Recording each run's format
        // as well copied the formats of its whole paragraph once a run: a long paragraph that changes script often
        // took memory that grew with the square of its length.
        if (!run.IsNull() && !piece.IsEmpty() && format.IsAnyValid())
            SetFontDesc(format, piece, !replace);
    }
    return {start, start + string.GetLength()};
}

void PWStyledText::SetAttributedText(const PWAttributedString& string) {
    InsertAttributedText(string, PWDocumentRangeSpec());
}

void PWStyledText::TypeText(std::string_view text) {
    const PWDrawPrepScope drawing(mDrawContext);
    const PWUndoRecorder step(*this, UndoKind::Typing);
    const std::u16string typed = PWStringUtils::GetWStringFromUTF8(text);
    if (typed.empty())
        return;
    if (IsTrackingChanges())
        DeleteForReplacement(GetSelectionOffsets());

    const int start = GetSelectionOffsets().start;
    PrepareUndo(PrepareKind::TypedText, typed);
    textengine::InsertText(EngineRef(), typed, textengine::kAtSelection, textengine::InsertMode::Data, false,
                           GetEffectiveDrawMode());
    MarkAddition({start, start + static_cast<int>(typed.size())}, 0, true);
    ReportEdit(true);
    PostTextChanged();
}

int PWStyledText::DeleteText(const PWRangeSpec& range, int writer) {
    const PWDrawPrepScope drawing(mDrawContext);
    const PWRange selection = GetSelectionOffsets();
    PWRange deleted = GetRangeOffsets(range);
    if (const auto delegate = GetDelegate(); delegate && delegate->willDelete) {
        deleted.flag = GetRange(range).flag;
        delegate->willDelete(*this, deleted);
    } else if (deleted.IsEmpty()) {
        return 0;
    } else {
        deleted = AdjustDeleteRange(deleted);
    }
    deleted = WithWholeCharacters(*this, deleted);

    int removed = deleted.GetLength();
    if (IsTrackingChanges())
        removed = RecordChange(deleted, writer > 0 ? writer : GetWriterNumber(), true);
    else if (!deleted.IsEmpty())
        RemoveRangeWithUndo(deleted);

    const bool atSelection = deleted.Intersects(selection);
    if (atSelection)
        Post(notifications::kSelectionChanged);
    PostTextChanged();
    Post(notifications::kCheckMaxScroll);
    if (deleted.start == GetSelectionOffsets().start)
        ReapplyCaret();
    ReportEdit(atSelection);
    return removed;
}

PWRange PWStyledText::WithoutFinalMark(const PWRange& range) const {
    const bool spares =
        range.GetLength() > 1 && range.end < GetLength() && GetParagraphRange(range.end - 1).end == range.end;
    return spares ? PWRange(range.start, range.end - 1) : range;
}

PWRange PWStyledText::AdjustDeleteRange(const PWRange& range) const {
    return GetParagraphRange(range.start).start == range.start ? range : WithoutFinalMark(range);
}

void PWStyledText::RemoveRangeWithUndo(const PWRange& range) {
    PrepareRemovalUndo(range.start, range.end);
    RemoveRange(range);
}

void PWStyledText::RemoveRange(const PWRangeSpec& range) {
    if (const PWRange offsets = GetRangeOffsets(range); !offsets.IsEmpty())
        textengine::DeleteSelection(EngineRef(), PWRangeToEngineRange(offsets), GetEffectiveDrawMode());
}

void PWStyledText::StraightenQuotes(const PWRangeSpec& range) {
    const PWRange offsets = GetRangeOffsets(range);
    const std::u16string curly = GetWideText(offsets);
    std::u16string straight = curly;
    PWStringUtils::MakeStraightQuotes(straight);
    const PWTextUpdateBlocker blocker(*this);
    // From the end, since a tracked replacement moves what follows it.
    for (int index = static_cast<int>(curly.size()) - 1; index >= 0; --index) {
        const int offset = offsets.start + index;
        if (straight[index] != curly[index])
            SetWideText(straight.substr(index, 1), {offset, offset + 1}, true);
    }
}

void PWStyledText::InsertTextAt(std::string_view text, const PWRangeSpec& range) {
    const PWDrawPrepScope drawing(mDrawContext, !IsUpdateSuspended());
    if (const PWRange offsets = GetRangeOffsets(range); !offsets.IsNull()) {
        textengine::InsertText(EngineRef(), PWStringUtils::GetWStringFromUTF8(text), offsets.start,
                               textengine::InsertMode::Data, false, GetEffectiveDrawMode());
    }
}

void PWStyledText::PasteRef(const PWEngineWrapper& source, const PWRangeSpec& range) {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return;
    // The engine would delete what is selected.
    if (!GetSelectionOffsets().IsEmpty())
        SetSelection(PWRangeSpec(offsets.start), false);
    textengine::PasteRef(EngineRef(), source.EngineRef(), offsets.start, false, GetEffectiveDrawMode());
}

void PWStyledText::HandleTextChange(int offset, int delta) {
    mInternals->recentEdits.Note(offset, delta);
    mInternals->linkedText.FollowEdit(offset, delta);
    if (mInternals->loading)
        return;
    OnTextEdited(offset, delta);
    PWTextProcessorList::GetInstance().TextEdited(*this, offset, delta);
}

void PWStyledText::HandleFormatChange(const PWRange& range) {
    mInternals->linkedText.FollowFormats(range);
    if (mInternals->loading)
        return;
    OnFormatsChanged(range);
    PWTextProcessorList::GetInstance().MarkDirty(*this, range, false);
}

void PWStyledText::OnTextEdited(int offset, int delta, int) {
    mData.spelling.TextChanged(offset, delta);
    if (mParagraphData && !UndoRestoresParagraphData(GetUndoMgr()))
        mParagraphData->OnTextChanged(delta, offset);
}
