#include "printing/assistant/PWFormatChecker.h"

#include "core/strings/PWStringUtils.h"
#include "script/text/PWSPText.h"

#include <algorithm>

using enum ElementType;

PWFormatChecker::PWFormatChecker(PWSPText& text) {
    const auto add = [&](const std::vector<PWRange>& path, PWStyledText* holder, ElementType elementClass,
                         const PWElement& element) {
        const bool folded = holder != &text;
        if (!folded && text.IsDualDialogueAt(path.front().start))
            return PWVisitorStatus::Continue;
        const ElementType type = element.GetElementType();
        // An empty last paragraph is merely where the writer stopped.
        const bool exempt = type == Outline || type == OutlineBody || type == UserDefined || path.front().IsEmpty();
        mParagraphs.push_back({path.front(), holder->GetText(path.back()), elementClass, exempt, folded});
        return PWVisitorStatus::Continue;
    };
    text.VisitElementsWithDualDialogue(PWDocumentRangeSpec(), add);
}

int PWFormatChecker::FindParagraphAt(int offset) const {
    const auto after =
        std::ranges::upper_bound(mParagraphs, offset, {}, [](const Paragraph& paragraph) { return paragraph.range.start; });
    return static_cast<int>(after - mParagraphs.begin()) - 1;
}

bool PWFormatChecker::Breaks(int index, FormatRule rule) const {
    const Paragraph& paragraph = Get(index);
    if (paragraph.exempt)
        return false;
    switch (rule) {
    case FormatRule::EmptyParagraph:
        return PWStringUtils::Trimmed(paragraph.text).empty();
    case FormatRule::LeadingSpace:
        return paragraph.text.starts_with(' ');
    case FormatRule::CharacterWithoutDialogue:
        return Is(index, Character) && !Is(index + (Is(index + 1, Parenthetical) ? 2 : 1), Dialogue);
    case FormatRule::SameCharacterTwice:
        return Is(index, Character) && RepeatsSpeaker(index);
    case FormatRule::DialogueWithoutCharacter:
        return Is(index, Dialogue) && !Is(index - 1, Character) && !Is(index - 1, Parenthetical);
    }
    return false;
}

bool PWFormatChecker::Is(int index, ElementType elementClass) const {
    return index >= 0 && index < GetCount() && Get(index).elementClass == elementClass;
}

bool PWFormatChecker::RepeatsSpeaker(int cue) const {
    const int previous = cue - (Is(cue - 2, Parenthetical) ? 3 : 2);
    const auto nameAt = [&](int index) { return PWStringUtils::GetTextBeforeParenthesis(Get(index).text); };
    return Is(cue - 1, Dialogue) && Is(previous, Character) && PWStringUtils::EqualsNoCase(nameAt(previous), nameAt(cue));
}
