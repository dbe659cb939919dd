#include "script/pagination/ScriptPageBreaks.h"

#include "core/strings/PWStringUtils.h"
#include "script/elements/PWElementList.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWPageMarks.h"
#include "script/pagination/PageBreakRules.h"
#include "script/text/PWSPText.h"
#include "text/pages/PWHeaderMgr.h"
#include "textengine/hooks/HookSet.h"
#include "textengine/layout/Line.h"

namespace {

using Lines = std::span<const textengine::Line* const>;

void AppendLines(const PWSPText& text, Lines laidOut, std::vector<PWBreakLine>& lines) {
    for (const textengine::Line* line : laidOut) {
        if (lines.empty() || line->flags.Has(textengine::LineFlag::StartsParagraph)) {
            const int start = lines.empty() ? text.GetParagraphRange(line->begin).start : line->begin;
            lines.push_back({line->begin, start, PWGetPaginationType(text, start)});
        } else {
            lines.push_back({line->begin, lines.back().paragraphStart, lines.back().type});
        }
    }
}

/// The height of that many lines of the marks.
int MeasureMarkLines(const PWSPText& text, int lines) {
    return lines == 0 ? 0 : lines * text.GetMarkLineHeight();
}

/// How far under the page's last line the marks at its foot reach, when the next page starts at the offset.
int MeasureMarksBelow(const PWSPText& text, int nextPageStart) {
    return MeasureMarkLines(text, PWPageMarks::FindAtFoot(text, nextPageStart).CountLinesBelow());
}

/// How many of the page's lines the break leaves on it; a line that it cuts counts.
int CountLinesKept(Lines page, int offset) {
    return static_cast<int>(
        std::ranges::count_if(page, [&](const textengine::Line* line) { return line->begin < offset; }));
}

/// Whether the marks at the foot fit under the last line that a break at the offset leaves on the page.
bool HasRoomForMarks(const PWSPText& text, Lines page, int nextPageStart, int pageBottom) {
    const int below = MeasureMarksBelow(text, nextPageStart);
    const int kept = CountLinesKept(page, nextPageStart);
    return below == 0 || kept <= 1 || page[kept - 1]->rect.bottom + below <= pageBottom;
}

} // namespace

int PWSPPaginationHook(const PWSPText& text, const textengine::PageBreak& pageBreak, int pageBottom) {
    const int reach = pageBreak.after.empty() ? pageBreak.offset : pageBreak.after.front()->begin;
    const int locked =
        text.GetLockedPageMgr().GetFirstLockedStartInRange(pageBreak.before.front()->begin, {0, reach + 1});
    const bool isLocked = locked != PWLockedPageMgr::kNotFound;
    // A locked page starts where it was locked, whatever the marks need. When its predecessor has no room left for
    // them, that page has overflowed like any other: the rules break it early, and an inserted page takes the rest.
    if (isLocked && HasRoomForMarks(text, pageBreak.before, locked, pageBottom))
        return locked;
    if (!isLocked && (pageBreak.forced || pageBreak.after.empty()))
        return pageBreak.offset;

    std::vector<PWBreakLine> lines;
    AppendLines(text, pageBreak.before, lines);
    AppendLines(text, pageBreak.after, lines);
    PWTextReader read;
    if (text.GetBreakDialogueAndActionAtSentences())
        read = [&](int start, int end) { return text.GetWideText(PWRangeSpec(start, end)); };

    // "(MORE)" and "(CONTINUED)" belong to the page's text area: when they would reach past its end, the page gives
    // its last line to the next one and the rules settle the break again.
    int fitting = isLocked ? CountLinesKept(pageBreak.before, locked) - 1 : static_cast<int>(pageBreak.before.size());
    for (;;) {
        const int chosen = PWSPApplyBreakRules(lines, fitting, read);
        const int kept = CountLinesKept(pageBreak.before, chosen);
        if (kept <= 1 || HasRoomForMarks(text, pageBreak.before, chosen, pageBottom))
            return chosen;
        fitting = kept - 1;
    }
}

int PWSPMeasureTopMarksRoom(const PWSPText& script, const PWMultiPageText& pages, int page, int pageStart) {
    const int marks = MeasureMarkLines(script, PWPageMarks::FindAtTop(script, pageStart).CountLinesAbove());
    if (marks == 0)
        return 0;
    const bool headed = page > 0 || pages.GetHeaderMgr().IsHeaderOnFirstPage();
    const int headerBottom = headed ? pages.GetHeaderMargin() + pages.GetHeaderFooterHeights().header : 0;
    return std::max(headerBottom + marks - pages.GetTopInset(), 0);
}

ElementType PWGetPaginationType(const PWSPText& text, int offset) {
    const ElementType type = text.GetElement(offset).GetElementClass();
    const bool isBlock = text.IsDualDialogueAt(text.GetParagraphRange(offset).start);
    return type == ElementType::Invalid || isBlock ? ElementType::General : type;
}

int PWFindCueOfSpeech(const PWElementList& elements, const PWStyledText& text, int offset) {
    while (offset >= 0) {
        const int start = text.GetParagraphRange(offset).start;
        const PWElement* element = elements.FindElementByStyleSheetID(text.GetStyleSheetID(PWRangeSpec(start)));
        const ElementType type = element ? element->GetElementClass() : ElementType::Invalid;
        if (type == ElementType::Character)
            return start;
        if (type != ElementType::Dialogue && type != ElementType::Parenthetical)
            break;
        offset = start - 1;
    }
    return PWStyledText::kNotFound;
}

std::string PWSpeakingCharacterName(const PWElementList& elements, const PWStyledText& text, int offset) {
    const int cue = PWFindCueOfSpeech(elements, text, offset);
    if (cue == PWStyledText::kNotFound)
        return {};
    return PWStringUtils::GetTextBeforeParenthesis(text.GetText(text.GetParagraphRange(cue), kWithoutEmbeds));
}
