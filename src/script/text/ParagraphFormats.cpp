#include "script/text/ParagraphFormats.h"

#include "core/ranges/RangeSpecs.h"
#include "script/elements/PWElement.h"
#include "text/PWStyledText.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/format/FormatChange.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/model/Runs.h"

namespace {

template <typename Visitor>
void ForEachParagraphStart(const PWStyledText& text, Visitor visit) {
    for (int start = 0; start <= text.GetLength(); start = GetParagraphWords(text, start).end + 1)
        visit(start);
}

} // namespace

PWRange GetParagraphWords(const PWStyledText& text, int offset) {
    const PWRange paragraph = text.GetParagraphRange(offset);
    // In a damaged text a final mark may end no paragraph. Walks rely on never being sent back before the offset.
    const bool hasMark = !paragraph.IsEmpty() && offset < paragraph.end && text.GetCharAt(paragraph.end - 1) == u'\r';
    return {paragraph.start, paragraph.end - hasMark};
}

bool EndsWithMark(const PWStyledText& text) {
    return text.GetCharacterBefore(text.GetLength()) == u'\r';
}

void ApplyElementLook(PWStyledText& text, const PWRange& range, const PWElement& element) {
    if (!range.IsEmpty()) {
        textengine::ApplyCharacterSheet(text.EngineRef(), PWRangeToEngineRange(range),
                                        std::abs(element.GetStyleSheetID().GetStyleID()), textengine::DrawMode::None);
    }
}

void CopyParagraphFormat(const PWStyledText& source, int sourceOffset, PWStyledText& target, int targetOffset) {
    using namespace textengine;
    TextRecord& from = source.EngineRef();
    TextRecord& to = target.EngineRef();
    const OffsetRange paragraph = PWRangeToEngineRange(target.GetParagraphRange(targetOffset));
    const RecordIndex record =
        AddForeignParagraph(to, from, LocateParRun(from, sourceOffset).record, RecordMessage::Change);
    SetRunRange(to, RunKind::Paragraph, paragraph, record);
    FinishFormatChange(to, paragraph, DrawMode::None);
}

std::shared_ptr<PWStyledText> CopyParagraphs(const PWStyledText& text, const PWRange& range) {
    std::shared_ptr<PWStyledText> copy = text.CopyRangeToTemporaryText(range);
    copy->SetChangeTracker(nullptr);
    ForEachParagraphStart(*copy, [&](int start) { CopyParagraphFormat(text, range.start + start, *copy, start); });
    return copy;
}

void CopyParagraphFormats(const PWStyledText& piece, PWStyledText& target, int offset) {
    ForEachParagraphStart(piece, [&](int start) { CopyParagraphFormat(piece, start, target, offset + start); });
}
