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

} // namespace

int PWSPPaginationHook(const PWSPText& text, const textengine::PageBreak& pageBreak, int pageBottom) {
    const int reach = pageBreak.after.empty() ? pageBreak.offset : pageBreak.after.front()->begin;
    const int locked =
        text.GetLockedPageMgr().GetFirstLockedStartInRange(pageBreak.before.front()->begin, {0, reach + 1});
    if (locked != PWLockedPageMgr::kNotFound)
        return locked;
    if (pageBreak.forced || pageBreak.after.empty())
        return pageBreak.offset;

    std::vector<PWBreakLine> lines;
    AppendLines(text, pageBreak.before, lines);
    AppendLines(text, pageBreak.after, lines);
    PWTextReader read;
    if (text.GetBreakDialogueAndActionAtSentences())
        read = [&](int start, int end) { return text.GetWideText(PWRangeSpec(start, end)); };

    // "(MORE)" and "(CONTINUED)" belong to the page's text area: when they would reach past its end, the page gives
    // its last line to the next one and the rules settle the break again.
    for (int fitting = static_cast<int>(pageBreak.before.size());;) {
        const int chosen = PWSPApplyBreakRules(lines, fitting, read);
        const int kept = CountLinesKept(pageBreak.before, chosen);
        const int below = MeasureMarksBelow(text, chosen);
        if (below == 0 || kept <= 1 || pageBreak.before[kept - 1]->rect.bottom + below <= pageBottom)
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
