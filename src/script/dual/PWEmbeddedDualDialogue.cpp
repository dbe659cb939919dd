#include "script/dual/PWEmbeddedDualDialogue.h"

#include "core/errors/PWException.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "script/drawing/LineExtras.h"
#include "script/drawing/PWColumnText.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/revisions/PWRevisionObject.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "text/display/PWGraphicsSwapper.h"
#include "textengine/layout/Layout.h"

#include <algorithm>

namespace {

// In points.
constexpr int kDefaultBlockWidth = 432;
constexpr int kGutter = 14;
constexpr int kCueIndent = 58;
constexpr int kParentheticalIndent = 29;
constexpr int kParentheticalInset = 14;
constexpr int kEndlessHeight = 1 << 20;

constexpr std::array kColumns{DualColumn::Left, DualColumn::Right};

std::size_t IndexOf(DualColumn column) {
    return static_cast<std::size_t>(column);
}

ElementType ClassAt(const PWSPText& text, int offset) {
    return text.GetElement(offset).GetElementClass();
}

bool IsSpoken(const PWSPText& text, int offset) {
    const ElementType elementClass = ClassAt(text, offset);
    return elementClass == ElementType::Dialogue || elementClass == ElementType::Parenthetical;
}

/// A cue and all that is spoken after it; no range when the paragraph at the offset belongs to no speech.
PWRange FindSpeech(const PWSPText& text, int offset) {
    if (offset < 0 || offset > text.GetLength())
        return kNoRange;
    int start = text.GetParagraphRange(offset).start;
    while (start > 0 && IsSpoken(text, start))
        start = text.GetParagraphRange(start - 1).start;
    if (ClassAt(text, start) != ElementType::Character)
        return kNoRange;
    int end = GetParagraphWords(text, start).end;
    while (end < text.GetLength() && IsSpoken(text, end + 1))
        end = GetParagraphWords(text, end + 1).end;
    return {start, end};
}

int GetBlockWidth(const PWSPText* owner) {
    const PWElementList* elements = owner ? owner->GetElementList() : nullptr;
    const PWElement* action = elements ? elements->GetActionElement() : nullptr;
    if (!action)
        return kDefaultBlockWidth;
    return action->GetParagraphSpec().GetRightIndent() - action->GetParagraphSpec().GetLeftIndent();
}

PWParagraphDesc GetColumnFormat(ElementType elementClass, int width) {
    switch (elementClass) {
    case ElementType::Character:
        return PWParagraphDesc::Indents(0, kCueIndent, width);
    case ElementType::Parenthetical: {
        PWParagraphDesc format = PWParagraphDesc::LeftIndent(kParentheticalIndent);
        format.SetRightIndent(width - kGutter - kParentheticalInset);
        return format;
    }
    default:
        return PWParagraphDesc::Indents(0, 0, width - kGutter);
    }
}

void FitToColumn(PWStyledText& text, const PWSPText* owner, int width) {
    text.SetViewRect(PWRect::FromSize(0, 0, width, kEndlessHeight));
    const PWElementList* elements = owner ? owner->GetElementList() : nullptr;
    for (int start = 0; start <= text.GetLength(); start = GetParagraphWords(text, start).end + 1) {
        const PWRangeSpec place(start);
        const PWElement* element =
            elements ? elements->FindElementByStyleSheetID(text.GetStyleSheetID(place)) : nullptr;
        const ElementType otherwise = start == 0 ? ElementType::Character : ElementType::Dialogue;
        PWParagraphDesc format = GetColumnFormat(element ? element->GetElementClass() : otherwise, width);
        format.SetNewPage(false);
        if (start == 0)
            format.SetSpaceBefore(0);
        text.SetParagraphSpec(format, place);
    }
}

} // namespace

/// The columns as they show.
struct PWEmbeddedDualDialogue::Layout {
    std::array<std::shared_ptr<PWStyledText>, 2> texts;
    /// What each cue shows beyond its own text.
    std::array<PWRange, 2> continuedMarks;
    int columnWidth = 0;
    int height = 0;
};

PWEmbeddedDualDialogue::PWEmbeddedDualDialogue(const PWSPText* owner, textengine::EmbedRef record)
    : PWEmbeddedRef(std::move(record)), mOwner(owner) {
    // Of damaged data the columns read before the damage are kept, so that none of their words is lost.
    (void)TryReadFromRecord(EmbedKind::DualDialogue);
    for (auto& scrap : mColumns) {
        if (!scrap || !scrap->GetText())
            scrap = std::make_shared<PWSPScrapText>(std::make_shared<PWStyledText>());
    }
}

PWEmbeddedDualDialogue::PWEmbeddedDualDialogue(const PWSPText* owner, const PWEmbeddedRef& object)
    : PWEmbeddedDualDialogue(owner, object.GetEngineRecord()) {}

PWEmbeddedDualDialogue::PWEmbeddedDualDialogue(const PWSPText* owner, std::shared_ptr<PWSPScrapText> left,
                                               std::shared_ptr<PWSPScrapText> right)
    : PWEmbeddedRef(EmbedKind::DualDialogue), mOwner(owner), mColumns{std::move(left), std::move(right)} {}

PWEmbeddedDualDialogue::Speeches PWEmbeddedDualDialogue::FindSpeeches(const PWSPText& text, int offset,
                                                                      bool startsThere) {
    const PWRange speech = FindSpeech(text, offset);
    if (speech.IsNull())
        return {};
    if (const PWRange next = FindSpeech(text, speech.end + 1); !next.IsNull())
        return {speech, next};
    if (const PWRange previous = FindSpeech(text, speech.start - 1); !startsThere && !previous.IsNull())
        return {previous, speech};
    return {};
}

PWRange PWEmbeddedDualDialogue::GetBlockRange(const PWSPText& text, const PWRangeSpec& position) {
    const PWRange range = text.GetRangeOffsets(position);
    if (range.IsNull())
        return range;
    if (const int start = text.GetParagraphRange(range.start).start; text.IsDualDialogueAt(start))
        return {start, start + kLength};
    return FindSpeeches(text, range.start).GetRange();
}

PWSPScrapText& PWEmbeddedDualDialogue::GetScrap(DualColumn column) const {
    return *mColumns[IndexOf(column)];
}

PWStyledText* PWEmbeddedDualDialogue::GetText(DualColumn column) const {
    return GetScrap(column).GetText().get();
}

int PWEmbeddedDualDialogue::GetColumnStart(DualColumn column) const {
    return column == DualColumn::Left ? 0 : GetLeftText()->GetLength() + 1;
}

void PWEmbeddedDualDialogue::ForEachColumn(const ColumnVisitor& visitor, WalkDirection direction) const {
    std::array columns = kColumns;
    if (direction == WalkDirection::Backward)
        std::ranges::reverse(columns);
    for (const DualColumn column : columns) {
        if (visitor(GetScrap(column), *GetText(column), column) == PWVisitorStatus::Stop)
            return;
    }
}

bool PWEmbeddedDualDialogue::IsEmpty() const {
    return GetLeftText()->GetLength() == 0 && GetRightText()->GetLength() == 0;
}

bool PWEmbeddedDualDialogue::IsContinued(DualColumn column) const {
    const std::vector<PWSPParagraphRun>& runs = GetScrap(column).GetParagraphRuns();
    return !runs.empty() && runs.front().GetRange().start == 0 && runs.front().GetAutoContinued();
}

void PWEmbeddedDualDialogue::SetContinued(DualColumn column, bool continued) {
    if (IsContinued(column) == continued)
        return;
    std::vector<PWSPParagraphRun>& runs = GetScrap(column).GetParagraphRuns();
    if (runs.empty() || runs.front().GetRange().start != 0)
        runs.emplace(runs.begin(), GetText(column)->GetParagraphRange(0));
    runs.front().SetAutoContinued(continued);
    RecalculateSize();
}

const PWEmbeddedDualDialogue::Layout& PWEmbeddedDualDialogue::GetLayout() const {
    if (mLayout)
        return *mLayout;

    auto layout = std::make_shared<Layout>();
    layout->columnWidth = GetBlockWidth(mOwner) / 2;
    const PWMoreContinued* marks = mOwner ? mOwner->GetMoreContinued() : nullptr;
    for (const DualColumn column : kColumns) {
        const std::shared_ptr<PWStyledText> text = CopyParagraphs(*GetText(column), GetText(column)->GetWholeRange());
        text->SetShowImages(GetText(column)->GetShowImages());
        const int cueEnd = GetParagraphWords(*text, 0).end;
        if (marks && IsContinued(column)) {
            text->InsertTextAt(' ' + marks->GetOutputText(ContinuedMark::DialogueTop, mOwner->GetSmartQuotes()),
                               PWRangeSpec(cueEnd));
        }
        if (mOwner) {
            text->SetDocumentLeading(mOwner->GetDocumentLeading());
            text->SetTextColor(mOwner->GetTextColor());
        }
        FitToColumn(*text, mOwner, layout->columnWidth);
        layout->height = std::max(layout->height, text->GetTextHeight());
        layout->continuedMarks[IndexOf(column)] = {cueEnd, GetParagraphWords(*text, 0).end};
        layout->texts[IndexOf(column)] = text;
    }
    mLayout = std::move(layout);
    return *mLayout;
}

PWPoint PWEmbeddedDualDialogue::GetSize() const {
    const Layout& layout = GetLayout();
    // The last gutter is left out, so that the block is sure to fit its line.
    return {2 * layout.columnWidth - kGutter, layout.height};
}

void PWEmbeddedDualDialogue::Draw(PWGraphics& graphics, const PWRect& box) const {
    const Layout& layout = GetLayout();
    int left = box.x;
    for (const auto& text : layout.texts) {
        DrawStyledText(graphics, *text, PWRect::FromSize(left, box.y, layout.columnWidth, layout.height));
        left += layout.columnWidth;
    }
}

void PWEmbeddedDualDialogue::DrawInOwner(PWGraphics& graphics, const PWRect& box, int offset) const {
    const Layout& layout = GetLayout();
    PWRect place = PWRect::FromSize(box.x, box.y, layout.columnWidth, layout.height);
    for (const auto& text : layout.texts) {
        DrawStyledText(graphics, PWColumnText(*text, *mOwner, offset), place);
        place.x += layout.columnWidth;
    }
}

void PWEmbeddedDualDialogue::ForEachShownLine(const LineVisitor& visitor) const {
    const Layout& layout = GetLayout();
    for (const DualColumn column : kColumns) {
        const PWStyledText& text = *layout.texts[IndexOf(column)];
        const PWRange& added = layout.continuedMarks[IndexOf(column)];
        PWDeletionMgr deletions;
        deletions.SetRuns(GetScrap(column).GetDeletions());
        deletions.AdjustForEdit(added.GetLength(), added.start);
        textengine::ForEachLine(text.EngineRef(), 0, [&](const textengine::Line& line) {
            visitor(text, line, deletions);
            return true;
        });
    }
}

void PWEmbeddedDualDialogue::DrawRevisionMarks(PWGraphics& graphics, int offset, const PWPoint& margin) const {
    const int top = margin.y + GetHeightUnits() - GetLayout().height;
    ForEachShownLine([&](const PWStyledText& text, const textengine::Line& line, const PWDeletionMgr& deletions) {
        PWDrawRevisionMark(*mOwner, text, graphics, line, {offset, margin.x, top, &deletions});
    });
}

PWEmbeddedDualDialogue::LineMarks PWEmbeddedDualDialogue::FindLineMarks(int offset) const {
    LineMarks marks;
    if (!mOwner)
        return marks;
    const PWRevisionMgr& revisions = mOwner->GetRevisionMgr();
    int latest = PWRevisionMgr::kNone;
    ForEachShownLine([&](const PWStyledText& text, const textengine::Line& line, const PWDeletionMgr& deletions) {
        if (const PWRevisionObject* set =
                PWFindLineRevision(*mOwner, text, PWRange(line.begin, line.end),
                                   line.flags.Has(textengine::LineFlag::EndsText), offset, &deletions))
            latest = revisions.GetLaterRevisionId(latest, set->GetId());
        marks.differs = marks.differs || PWLineDiffersInComparison(*mOwner, text, line.begin, line.end);
    });
    marks.revision = latest == PWRevisionMgr::kNone ? nullptr : revisions.FindRevision(latest);
    return marks;
}

int PWEmbeddedDualDialogue::GetOffsetAtPoint(const PWPoint& point) const {
    const Layout& layout = GetLayout();
    const bool isRight = point.x >= layout.columnWidth;
    const int shown = layout.texts[isRight]->OffsetAtPoint({point.x - (isRight ? layout.columnWidth : 0), point.y});
    const int offset = PWAbstractParagraphRun::MapOffsetAfterDeletion(shown, layout.continuedMarks[isRight]);
    return isRight ? GetLeftText()->GetLength() + 1 + offset : offset;
}

PWRect PWEmbeddedDualDialogue::GetRangeBounds(DualColumn column, const PWRange& range) const {
    const Layout& layout = GetLayout();
    const PWRange& mark = layout.continuedMarks[IndexOf(column)];
    const auto shown = [&](int offset) { return offset > mark.start ? offset + mark.GetLength() : offset; };
    PWRect bounds = layout.texts[IndexOf(column)]->GetRangeBounds(PWRangeSpec(shown(range.start), shown(range.end)));
    if (column == DualColumn::Right)
        bounds.x += layout.columnWidth;
    return bounds;
}

std::string PWEmbeddedDualDialogue::GetExportText(EmbedExportMode mode) const {
    // The columns' own objects, such as a picture in a speech, give their text in the same mode as the block.
    PWTextOptions options = kAsDisplayed;
    options.embedText = mode;
    return GetLeftText()->GetText(PWDocumentRangeSpec(), options) + '\r' +
           GetRightText()->GetText(PWDocumentRangeSpec(), options);
}

void PWEmbeddedDualDialogue::ReadFields(PWIStream& stream) {
    RecalculateSize();
    // A column is taken only once it has been read whole.
    for (auto& column : mColumns) {
        auto scrap = std::make_shared<PWSPScrapText>();
        stream >> *scrap;
        if (!scrap->GetText())
            throw PWCorruptedFileException();
        column = std::move(scrap);
    }
}

void PWEmbeddedDualDialogue::WriteFields(PWOStream& stream) const {
    for (const auto& scrap : mColumns)
        stream << *scrap;
}
