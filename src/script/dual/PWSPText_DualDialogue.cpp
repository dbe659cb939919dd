#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "script/PWScript.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionModeSuspender.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPTextData.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/ScriptTextNotifications.h"
#include "script/text/ScriptTokens.h"
#include "script/undo/PWPenwickEngineUndo.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/paragraphs/PWAbstractParagraphRun.h"
#include "text/undo/PWUndoRecorder.h"
#include "text/writers/PWChangeTracker.h"
#include "textengine/TextRecord.h"
#include "textengine/objects/Embeds.h"

#include <algorithm>
#include <optional>

namespace {

using Speeches = PWEmbeddedDualDialogue::Speeches;

constexpr int kBlockLength = PWEmbeddedRef::kLength;

/// Folding and unfolding change how the script is stored, not what it says: they are no revision and no tracked
/// change, and nobody may fold anything else meanwhile.
class Rearrangement {
public:
    explicit Rearrangement(PWSPText& text)
        : mBlocker(text), mRevisions(text), mKeepOpen(text.KeepDualDialogueOpen()),
          mModified([&text, was = text.SetSuppressModified(true)] { text.SetSuppressModified(was); }) {
        if (PWChangeTracker* tracker = text.GetChangeTracker()) {
            mTracking =
                PWScopedHandler([=] { tracker->SuspendTracking(true); }, [=] { tracker->SuspendTracking(false); });
        }
    }

private:
    PWTextUpdateBlocker mBlocker;
    PWRevisionModeSuspender mRevisions;
    PWScopedHandler mKeepOpen;
    PWScopedHandler mModified;
    PWScopedHandler mTracking;
};

/// Opening or closing a block leaves the document as modified as it was.
void AnnounceRearrangement(PWSPText& text) {
    const PWScopedHandler unmodified([&text, was = text.SetSuppressModified(true)] { text.SetSuppressModified(was); });
    text.PostTextChanged();
    text.Post(notifications::kCheckMaxScroll);
}

/// Where a selection lies once the range has been replaced by so many units. What lay inside moves to their start.
PWRange MapSelection(const PWRange& selection, const PWRange& replaced, int length) {
    const auto map = [&](int offset) {
        return offset >= replaced.end ? offset + length - replaced.GetLength() : std::min(offset, replaced.start);
    };
    return {map(selection.start), map(selection.end)};
}

/// The two speeches that an open block holds. Paragraphs that have come to follow the block stay out of it, and a cue
/// that has been opened above the first is passed over.
Speeches FindSpeechesIn(const PWSPText& text, const PWRange& block) {
    Speeches first;
    for (int start = block.start; start < block.end; start = GetParagraphWords(text, start).end + 1) {
        Speeches speeches = PWEmbeddedDualDialogue::FindSpeeches(text, start, true);
        if (!speeches.IsFound() || speeches.right.start > block.end)
            continue;
        speeches.right.end = std::min(speeches.right.end, GetParagraphWords(text, block.end).end);
        if (speeches.GetRange() == block || !speeches.left.IsEmpty())
            return speeches;
        if (!first.IsFound())
            first = speeches;
    }
    return first;
}

std::shared_ptr<PWSPScrapText> MakeColumn(const PWSPText& text, const PWRange& speech) {
    auto scrap = std::make_shared<PWSPScrapText>(CopyParagraphs(text, speech));
    scrap->SetOrigin(ScrapOrigin::DualDialogueColumn);
    scrap->CopySideData(text, speech);
    return scrap;
}

/// The block's paragraph is a General one that lies where Action would, as far below the last as its cue did.
void FormatBlockParagraph(PWSPText& text, int offset, const PWParagraphDesc& cue) {
    const PWRange paragraph = text.GetParagraphRange(offset);
    const PWElementList& elements = *text.GetElementList();
    const PWElement* action = elements.GetActionElement();
    if (const PWElement* element = elements.GetGeneralElement() ? elements.GetGeneralElement() : action)
        text.PWStyledText::SetStyleSheetID(element->GetStyleSheetID(), paragraph);

    PWParagraphDesc format = PWParagraphDesc::SpaceBefore(cue.GetSpaceBefore());
    format.SetNewPage(cue.GetNewPage());
    if (action) {
        format.SetLeftIndent(action->GetParagraphSpec().GetLeftIndent());
        format.SetRightIndent(action->GetParagraphSpec().GetRightIndent());
    }
    text.PWStyledText::SetParagraphSpec(format, paragraph);
}

} // namespace

// Both insert the new form before they remove the old, so that what marks the block's start stays where it is.

int PWSPText::Fold(const PWRange& left, const PWRange& right) {
    const Rearrangement rearranging(*this);
    const PWRange speeches(left.start, right.end);
    const PWRange folded(left.start, left.start + kBlockLength);
    const PWRange selection = MapSelection(GetSelectionOffsets(), speeches, kBlockLength);
    const PWParagraphDesc cue = GetParagraphDesc(PWRangeSpec(left.start));
    const int revision = GetRevisionMgr().GetHighestRevisionIndexInRange(*this, speeches);
    const PWEmbeddedDualDialogue block(this, MakeColumn(*this, left), MakeColumn(*this, right));
    const PWScriptNoteRunsMgr::Runs notes = GetScriptNoteRunsMgr()->GetRunsWhollyIn(speeches);

    SetSelection(PWRangeSpec(speeches.end), false);
    InsertEmbeddedRefAt(block, PWRangeSpec(speeches.end), true, false);
    PrepareRemovalUndo(speeches.start, speeches.end);
    RemoveRange(speeches);
    FormatBlockParagraph(*this, folded.start, cue);
    if (revision >= 0)
        SetFontSpec(PWFontDesc::CustomStyle(GetRevisionMgr().GetRevisionIdAt(revision)), folded);

    GetParagraphRuns().ReplaceRuns(folded, {});
    GetDeletionMgr()->RemoveRunsInRange(folded);
    for (const PWScriptNoteRunsMgr::Run& note : notes) {
        note->SetRange({folded.start, folded.start});
        note->SetInDualDialogue(true);
    }
    SetSelection(selection, false);
    return folded.start;
}

PWRange PWSPText::Unfold(int offset) {
    const Rearrangement rearranging(*this);
    const PWEmbeddedDualDialogue block(this, GetEmbedRefAt(offset));
    const PWStyledText& left = *block.GetLeftText();
    const PWStyledText& right = *block.GetRightText();
    const PWRange folded(offset, offset + kBlockLength);
    const int rightStart = offset + left.GetLength() + 1;
    const PWRange speeches(offset, rightStart + right.GetLength());
    const PWRange selection = MapSelection(GetSelectionOffsets(), folded, speeches.GetLength());
    const std::vector<PWSPParagraphRun> ownRuns = GetParagraphRuns().CopyRuns({offset, offset});

    SetSelection(PWRangeSpec(folded.end), false);
    PrepareInsertionUndo(folded.end, speeches.GetLength());
    PasteRef(left, PWRangeSpec(folded.end));
    InsertTextAt("\r", PWRangeSpec(rightStart + kBlockLength - 1));
    PasteRef(right, PWRangeSpec(rightStart + kBlockLength));
    PrepareRemovalUndo(folded.start, folded.end);
    RemoveRange(folded);
    PrepareFormatUndo(speeches.start, speeches.end);
    CopyParagraphFormats(left, *this, offset);
    CopyParagraphFormats(right, *this, rightStart);
    // The mark between the speeches has the object's format, which may have come from tagged words.
    SetFontSpec(PWFontDesc::TagNumber(0), PWRange(rightStart - 1, rightStart), false);

    GetParagraphRuns().ReplaceRuns(speeches, {});
    // What was given to the folded block, such as a bookmark, goes to the first cue.
    for (const PWSPParagraphRun& run : ownRuns)
        GetParagraphRuns().CreateRun(PWTextPosition(offset)).CopyDataFrom(run);
    block.GetScrap(DualColumn::Left).RestoreSideData(*this, offset, offset);
    block.GetScrap(DualColumn::Right).RestoreSideData(*this, rightStart, offset);
    SetSelection(selection, false);
    return speeches;
}

int PWSPText::InsertDualDialogue(const PWRangeSpec& position, bool startsThere, bool recordUndo) {
    const int offset = GetRangeOffsets(position).start;
    const PWScriptToken token(*this, tokens::kInsertDualDialogue, offset);
    if (!token.IsAccepted())
        return kRefused;
    if (int inside = offset; IsEditingDualDialogue(&inside))
        return EndEditDualDialogue();
    const auto speeches = PWEmbeddedDualDialogue::FindSpeeches(*this, offset, startsThere);
    if (!speeches.IsFound())
        return kNotFound;

    std::optional<PWUndoRecorder> step;
    if (recordUndo)
        step.emplace(*this, undokinds::kDualDialogue);
    const int block = Fold(speeches.left, speeches.right);
    SetSelection(PWRangeSpec(block + kBlockLength));
    PostTextChanged();
    HandleScrollRequest(TextUpdate::Text);
    return block;
}

PWRange PWSPText::ExpandDualDialogue(int offset) {
    const PWScriptToken token(*this, tokens::kExpandDualDialogue, offset);
    const bool isOpen = IsEditingDualDialogue(&offset);
    if (!token.IsAccepted() || !(isOpen || IsDualDialogueAt(offset)))
        return kNoRange;

    const PWUndoRecorder step(*this, undokinds::kDualDialogue);
    const PWRange speeches = isOpen ? mDualDialogueEdit.range : Unfold(GetParagraphRange(offset).start);
    if (isOpen)
        SetDualDialogueEditState({});
    Redraw();
    PostTextChanged();
    HandleScrollRequest(TextUpdate::Text);
    return speeches;
}

PWRange PWSPText::BeginEditDualDialogue(const PWRangeSpec& position) {
    int offset = GetParagraphRange(GetRangeOffsets(position).start).start;
    if (IsEditingDualDialogue(&offset))
        return mDualDialogueEdit.range;
    if (!IsDualDialogueAt(offset) || !AllowsDualDialogueEditAt(offset))
        return kNoRange;
    const PWRange folded(offset, offset + kBlockLength);
    const PWScriptToken token(*this, tokens::kBeginEditDualDialogue, folded.start, folded);
    if (!token.IsAccepted())
        return kNoRange;

    {
        const PWScopedHandler interruption = PWPenwickEngineUndo::Interrupt(*this);
        const int oldLength = GetLength();
        const bool followsOpenBlock = offset > mDualDialogueEdit.range.start;
        SwitchDualDialogueEdit({}, kNotFound);
        if (followsOpenBlock)
            offset += GetLength() - oldLength;
        const int leftEnd = offset + PWEmbeddedDualDialogue(this, GetEmbedRefAt(offset)).GetLeftText()->GetLength();
        const PWRange block = Unfold(offset);
        const Speeches speeches = FindSpeechesIn(*this, block);
        if (speeches.GetRange() == block && speeches.left.end == leftEnd)
            SetDualDialogueEditRange(block);
        else
            Fold({offset, leftEnd}, {leftEnd + 1, block.end});
    }
    // Columns that are no longer two speeches would not fold back as they were: unfolding those is an edit.
    if (!mDualDialogueEdit.IsOpen())
        return ExpandDualDialogue(offset);
    AnnounceRearrangement(*this);
    return mDualDialogueEdit.range;
}

int PWSPText::EndEditDualDialogue(bool forced) {
    if (!mDualDialogueEdit.IsOpen() || !CanAutoEndDualDialogue())
        return kNotFound;
    const Speeches speeches = FindSpeechesIn(*this, mDualDialogueEdit.range);
    if (!forced) {
        // A paragraph that has been opened after the second speech is outside the block.
        const PWRange block = speeches.IsFound() ? speeches.GetRange() : mDualDialogueEdit.range;
        const PWSPTextCommandDelegate& judge = mCommandDelegate ? *mCommandDelegate : *mOwnCommandDelegate;
        if (judge.IsSelectionInRange(*this, block))
            return kNotFound;
    }
    const PWScriptToken token(*this, tokens::kEndEditDualDialogue);
    if (!token.IsAccepted())
        return kNotFound;

    {
        const PWScopedHandler interruption = PWPenwickEngineUndo::Interrupt(*this);
        SwitchDualDialogueEdit({}, kNotFound);
    }
    AnnounceRearrangement(*this);
    return speeches.IsFound() ? speeches.left.start : kNotFound;
}

int PWSPText::FindOpenSpeeches() const {
    const Speeches speeches = FindSpeechesIn(*this, mDualDialogueEdit.range);
    return speeches.IsFound() ? speeches.left.start : kNotFound;
}

void PWSPText::SwitchDualDialogueEdit(const PWDualDialogueEditState& state, int offset) {
    if (state == mDualDialogueEdit)
        return;
    const Speeches open = FindSpeechesIn(*this, mDualDialogueEdit.range);
    SetDualDialogueEditState({});
    if (open.IsFound())
        Fold(open.left, open.right);
    if (offset != kNotFound && IsDualDialogueAt(offset))
        Unfold(offset);
    SetDualDialogueEditState(state);
}

void PWSPText::ExpandAllDualDialogue() {
    if (mExpansionDepth++ > 0 || !mScript)
        return;
    EndEditDualDialogue();
    const PWUndoSuspender unrecorded(GetUndoMgr());
    const PWTextUpdateBlocker blocker(*this);
    // From the end, so that each offset is right again once the blocks before it have been folded.
    std::vector<PWDualDialogueObject>& blocks = mScriptData->expandedBlocks;
    ForEachEmbeddedRef(WalkDirection::Backward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int offset) {
        if (object.GetKind() != EmbedKind::DualDialogue)
            return;
        const int leftLength = PWEmbeddedDualDialogue(this, object).GetLeftText()->GetLength();
        blocks.emplace_back(offset, leftLength, Unfold(offset).GetLength());
    });
    std::ranges::reverse(blocks);
}

void PWSPText::CollapseAllDualDialogue() {
    mExpansionDepth = std::max(mExpansionDepth - 1, 0);
    if (mExpansionDepth > 0 || !mScript)
        return;
    FoldBack(std::exchange(mScriptData->expandedBlocks, {}));
}

void PWSPText::FoldBack(const std::vector<PWDualDialogueObject>& blocks) {
    {
        const PWUndoSuspender unrecorded(GetUndoMgr());
        const PWTextUpdateBlocker blocker(*this);
        for (const PWDualDialogueObject& block : blocks) {
            if (block.GetRight().end <= GetLength())
                Fold(block.GetLeft(), block.GetRight());
        }
    }
    Post(notifications::kScrollPositionChanged);
    if (!blocks.empty())
        mScript->InvalidateSceneList();
    Post(notifications::kDualDialoguesRestored);
}

PWScopedHandler PWSPText::UnfoldDualDialogueTallerThan(int height) {
    // While everything is unfolded there is no block left to be cut.
    if (mExpansionDepth > 0 || !mScript)
        return {};
    EndEditDualDialogue();
    std::vector<PWDualDialogueObject> blocks;
    {
        const PWUndoSuspender unrecorded(GetUndoMgr());
        const PWTextUpdateBlocker blocker(*this);
        // From the end, so that each offset is right again once the blocks before it have been folded.
        ForEachEmbeddedRef(WalkDirection::Backward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int offset) {
            if (object.GetKind() != EmbedKind::DualDialogue)
                return;
            const PWEmbeddedDualDialogue block(this, object);
            if (block.GetSize().y <= height)
                return;
            const int leftLength = block.GetLeftText()->GetLength();
            blocks.emplace_back(offset, leftLength, Unfold(offset).GetLength());
        });
    }
    if (blocks.empty())
        return {};
    std::ranges::reverse(blocks);
    return PWScopedHandler([this, blocks = std::move(blocks)] { FoldBack(blocks); });
}

void PWSPText::SetDualDialogueEditState(const PWDualDialogueEditState& state) {
    const PWDualDialogueEditState former = std::exchange(mDualDialogueEdit, state);
    if (former == state)
        return;
    // The open block has extra room above it.
    for (const PWDualDialogueEditState& block : {former, state}) {
        if (block.IsOpen())
            RelayoutRange(block.range);
    }
    Redraw();
}

/// What is typed at either end of the block being edited joins it; a deletion of all of it closes it.
void PWSPText::AdjustDualDialogueEditRange(int offset, int delta) {
    PWRange& range = mDualDialogueEdit.range;
    if (!mDualDialogueEdit.IsOpen() || offset > range.end)
        return;
    if (delta >= 0) {
        range = {range.start + (offset < range.start ? delta : 0), range.end + delta};
        return;
    }
    const PWRange deleted(offset, offset - delta);
    range = {PWAbstractParagraphRun::MapOffsetAfterDeletion(range.start, deleted),
             PWAbstractParagraphRun::MapOffsetAfterDeletion(range.end, deleted)};
    if (range.IsEmpty())
        mDualDialogueEdit = {};
}

void PWSPText::SetDualDialogueEditRange(const PWRange& range) {
    SetDualDialogueEditState({.range = range, .id = {}});
}

bool PWSPText::IsEditingDualDialogue(int* position) const {
    const PWRange& block = mDualDialogueEdit.range;
    if (!mDualDialogueEdit.IsOpen() || (position && (*position < block.start || *position > block.end)))
        return false;
    if (position)
        *position = block.start;
    return true;
}

bool PWSPText::IsDualDialogueAt(int offset, bool alsoBefore) const {
    return MakeEmbeddedRef(offset).GetKind() == EmbedKind::DualDialogue ||
           (alsoBefore && IsDualDialogueAt(std::max(offset - kBlockLength, 0)));
}

bool PWSPText::IsInDualDialogue(const PWRangeSpec& range) const {
    int offset = GetRangeOffsets(range).start;
    return IsEditingDualDialogue(&offset) || !PWEmbeddedDualDialogue::GetBlockRange(*this, range).IsNull();
}

bool PWSPText::AllowsDualDialogueEditAt(int offset) {
    return mCommandDelegate ? mCommandDelegate->AllowsReplaceAt(*this, offset)
                            : !IsTrackedDeletedDualDialogueAt(offset);
}

bool PWSPText::MayExpandDualDialogueAt(int offset) {
    return mCommandDelegate ? mCommandDelegate->MayExpandDualDialogueAt(*this, offset)
                            : !IsTrackedDeletedDualDialogueAt(offset);
}

void PWSPText::PopDualDialogueAutoEnd() {
    if (mAutoEndStack.size() > 1)
        mAutoEndStack.pop_back();
}

PWScopedHandler PWSPText::KeepDualDialogueOpen() {
    return {[this] { PushDualDialogueAutoEnd(false); }, [this] { PopDualDialogueAutoEnd(); }};
}

void PWSPText::HandleSelectionChange() {
    const PWRange selection = GetSelectionOffsets();
    if (const PWScriptToken token(*this, tokens::kSelectionChanged, selection); !token.IsAccepted())
        return;
    if (mCommandDelegate)
        mCommandDelegate->SelectionChanged(*this);
    // In the middle of an operation, folding would move the text under its offsets.
    if (IsUpdateSuspended())
        return;
    int formerCaret = std::exchange(mLastCaret, selection.start);
    const PWRange open = mDualDialogueEdit.range;
    if (EndEditDualDialogue(false) != kNotFound) {
        // The caret came from the block that has just been folded, or from below it.
        if (formerCaret > open.end)
            formerCaret -= open.GetLength() - kBlockLength;
        else if (formerCaret >= open.start)
            formerCaret = open.start;
    }
    OpenDualDialogueTallerThanPage(formerCaret);
    mLastCaret = GetSelectionOffsets().start;
}

void PWSPText::OpenDualDialogueTallerThanPage(int formerCaret) {
    const PWRange caret = GetSelectionOffsets();
    if (!caret.IsEmpty() || IsEditingDualDialogue() || IsSpeedMode() || !IsScriptsOwnText())
        return;
    const int block = GetParagraphRange(caret.start).start;
    // As a search does, the caret opens no block in a shared script, where opening is every writer's business.
    if (!IsDualDialogueAt(block) || caret.start > block + kBlockLength || !MayExpandDualDialogueAt(block) ||
        LookIntoDualDialogue(*this, GetEmbedRefAt(block))->GetSize().y <= GetPageTextHeight())
        return;
    const PWRange opened = BeginEditDualDialogue(PWRangeSpec(block));
    if (opened.IsNull())
        return;
    SetSelection(PWRangeSpec(formerCaret > block ? opened.end : opened.start));
    FollowCaret();
}

void PWSPText::VisitEmbeddedColumns(const PWEmbeddedRef& object, const ColumnVisitor& visitor) {
    if (object.GetKind() != EmbedKind::DualDialogue)
        return;
    const PWEmbeddedDualDialogue block(this, object);
    bool changed = false;
    block.ForEachColumn([&](PWSPScrapText&, PWStyledText& text, DualColumn column) {
        const auto changeCount = text.EngineRef().changeCount;
        const PWVisitorStatus status = visitor(text, static_cast<int>(column));
        changed |= text.EngineRef().changeCount != changeCount;
        return status;
    });
    if (changed)
        block.StoreInTextEngine();
}

void PWSPText::ChangeDualDialogue(int offset, const std::function<void(PWEmbeddedDualDialogue&)>& change) {
    if (!IsDualDialogueAt(offset))
        return;
    PrepareFormatUndo(offset, offset + kBlockLength);
    PWEmbeddedDualDialogue block(this, GetEmbedRefAt(offset));
    change(block);
    block.RecalculateSize();
    block.StoreInTextEngine();
    SetEmbedBounds(block, offset);
}

void PWSPText::StoreEmbedsAgain() {
    ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(), [this](const PWEmbeddedRef& object, int) {
        if (object.GetKind() == EmbedKind::DualDialogue || object.GetKind() == EmbedKind::OmittedScene)
            object.Load(this)->StoreInTextEngine();
    });
}

void PWSPText::SetEmbedBounds(const PWEmbeddedRef& object, int offset) {
    const PWPoint size = object.GetSize();
    textengine::SetEmbedBounds(EngineRef(), *object.GetEngineRecord(), offset,
                               textengine::Rect{.bottom = size.y, .right = size.x}, object.GetHeightUnits(),
                               GetEffectiveDrawMode());
}
