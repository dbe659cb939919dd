#include "script/pagination/ScriptPageBreaks.h"

#include "core/strings/PWStringUtils.h"
#include "script/elements/PWElementList.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PageBreakRules.h"
#include "script/text/PWSPText.h"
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

} // namespace

int PWSPPaginationHook(const PWSPText& text, const textengine::PageBreak& pageBreak) {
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
    return PWSPApplyBreakRules(lines, static_cast<int>(pageBreak.before.size()), read);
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
