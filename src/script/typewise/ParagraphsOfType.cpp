#include "script/typewise/ParagraphsOfType.h"

#include "script/text/PWSPText.h"

std::vector<std::string> GetParagraphsOfType(PWSPText& text, ElementType type) {
    std::vector<std::string> paragraphs;
    const auto collect = [&](const std::vector<PWRange>& ranges, PWStyledText* holder, auto, const PWElement& element) {
        if (element.GetElementType() == type) {
            const PWParagraphRangeSpec paragraph(ParagraphMode::WithoutMark, ranges.back());
            paragraphs.push_back(holder->GetText(paragraph, kWithoutEmbeds));
        }
        return PWVisitorStatus::Continue;
    };
    text.VisitElementsWithDualDialogue(PWDocumentRangeSpec(), collect);
    return paragraphs;
}
