#include "textengine/edit/TextSnapshot.h"

#include <algorithm>

#include "textengine/TextRecord.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/edit/Insert.h"
#include "textengine/format/FormatChange.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"

namespace textengine {

TextSnapshot TextSnapshot::OfFormats(TextRecord& text, OffsetRange range) {
    return Capture(text, range, false);
}

TextSnapshot TextSnapshot::OfContent(TextRecord& text, OffsetRange range) {
    TextSnapshot snapshot = Capture(text, range, true);
    snapshot.mCharacters = CopyText(text, range);
    snapshot.mSourceRanges = GetHotRangesWithin(text.sourceRanges, range);
    snapshot.mTargetRanges = GetHotRangesWithin(text.targetRanges, range);
    return snapshot;
}

TextSnapshot TextSnapshot::Capture(TextRecord& text, OffsetRange range, bool withContent) {
    TextSnapshot snapshot;
    snapshot.mRange = range;
    snapshot.mHasContent = withContent;
    if (!range.IsEmpty() || text.size == 0) {
        for (const StyleRun& run : GetRunsInRange(text, RunKind::Style, range)) {
            const StyleRecord& style = GetStyleRecord(text, run.record);
            snapshot.mStyles.push_back(
                {run.range, style, GetFontRecord(text, style.fontIndex), GetSheetFollowingFields(text, style)});
        }
    }
    for (const StyleRun& run : GetRunsInRange(text, RunKind::Paragraph, snapshot.ParagraphSpan())) {
        const ParRecord& paragraph = GetParRecord(text, run.record);
        snapshot.mParagraphs.push_back({run.range.begin, paragraph, GetSheetFollowingFields(text, paragraph)});
    }
    return snapshot;
}

OffsetRange TextSnapshot::ParagraphSpan() const {
    // Content taken out with a paragraph break takes the next paragraph's start, and so its format, with it. A format
    // change over a range that ends where a paragraph starts leaves that paragraph alone.
    const bool withNext = mHasContent || mRange.IsEmpty();
    return {mRange.begin, withNext ? mRange.end + 1 : mRange.end};
}

TextSnapshot TextSnapshot::OfNothing(Offset offset) {
    TextSnapshot snapshot;
    snapshot.mRange = {offset, offset};
    snapshot.mHasContent = true;
    return snapshot;
}

void TextSnapshot::Restore(TextRecord& text) const {
    const auto addStyle = [&](const StylePiece& piece) {
        StyleRecord style = piece.style;
        style.fontIndex = FindOrAddFont(text, piece.font);
        FollowSheet(text, style, piece.followsSheet);
        return FindOrAddStyle(text, std::move(style));
    };
    if (!mCharacters.empty()) {
        InsertStyled(text, mCharacters, mRange.begin, addStyle(mStyles.front()));
    }
    for (const StylePiece& piece : mStyles) {
        SetRunRange(text, RunKind::Style, piece.range, addStyle(piece));
    }
    for (const HotRange& hot : mSourceRanges) {
        AddHotRange(text, HotRangeKind::Source, hot.range, hot, {}, DrawMode::None);
    }
    for (const HotRange& hot : mTargetRanges) {
        AddHotRange(text, HotRangeKind::Target, hot.range, hot, {}, DrawMode::None);
    }
    if (!mParagraphs.empty()) {
        RestoreParagraphs(text);
    }
}

void TextSnapshot::RestoreParagraphs(TextRecord& text) const {
    const OffsetRange last = ParagraphAround(text, ParagraphSpan().end - 1);
    const OffsetRange whole{ParagraphAround(text, mRange.begin).begin, last.end};
    RecordIndex record = kNoRecord;
    for (auto piece = mParagraphs.begin(); piece != mParagraphs.end(); ++piece) {
        const Offset begin = ParagraphAround(text, piece->begin).begin;
        const Offset end = piece + 1 == mParagraphs.end() ? whole.end : ParagraphAround(text, piece[1].begin).begin;
        ParRecord paragraph = piece->paragraph;
        FollowSheet(text, paragraph, piece->followsSheet);
        record = FindOrAddParagraph(text, paragraph);
        SetRunRange(text, RunKind::Paragraph, {begin, end}, record);
    }
    if (last.IsEmpty()) {
        SetRunRange(text, RunKind::Paragraph, last, record);
    }
    FinishFormatChange(text, whole, DrawMode::None);
}

} // namespace textengine
