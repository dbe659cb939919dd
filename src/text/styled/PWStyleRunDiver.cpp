#include "text/styled/PWStyleRunDiver.h"

#include "text/PWStyledText.h"

namespace PWStyleRunDiver {
namespace {

/// Unfolded, the left column ends with a paragraph mark and the right one borrows that of the block's own paragraph.
int MarksAfterColumn(const PWStyledText& column, int partition) {
    const bool endsWithMark = column.GetParagraphRange(column.GetLength()).IsEmpty();
    if (partition == 0)
        return endsWithMark ? 0 : 1;
    return endsWithMark ? -1 : 0;
}

PWDiverStatus DiveColumns(PWStyledText& text, const PWEmbeddedRef& object, const Diver& diver, int& offset) {
    PWDiverStatus status = PWDiverStatus::Continue;
    text.VisitEmbeddedColumns(object, [&](PWStyledText& column, int partition) {
        if (column.GetLength() == 0)
            return PWVisitorStatus::Continue;
        status = DiveText(column, PWDocumentRangeSpec(), diver, offset);
        if (status != PWDiverStatus::Continue)
            return PWVisitorStatus::Stop;
        offset += MarksAfterColumn(column, partition);
        return PWVisitorStatus::Continue;
    });
    return status;
}

} // namespace

PWDiverStatus DiveRange(PWStyledText* text, const PWRangeSpec& range, const Diver& diver) {
    if (!text)
        return PWDiverStatus::NothingToWalk;
    const PWRange offsets = text->GetRange(range);
    int offset = offsets.start;
    return DiveText(*text, offsets, diver, offset);
}

PWDiverStatus DiveText(PWStyledText& text, const PWRangeSpec& range, const Diver& diver, int& offset) {
    if (text.GetRange(range).IsEmpty())
        return PWDiverStatus::NothingToWalk;
    for (PWStyleWalker run(text, range); run.Current();) {
        const bool isObject = text.IsScreenplayText() && run.GetStyleRef();
        const int length = run.GetRunLength();
        const PWDiverStatus status =
            isObject ? DiveColumns(text, PWEmbeddedRef(run.GetStyleRef()), diver, offset) : diver(run, text, offset);
        if (status != PWDiverStatus::Continue)
            return status;
        if (!isObject)
            offset += length;
    }
    return PWDiverStatus::Continue;
}

} // namespace PWStyleRunDiver
