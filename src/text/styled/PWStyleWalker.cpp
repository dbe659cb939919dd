#include "text/styled/PWStyleWalker.h"

#include "core/strings/PWStringUtils.h"
#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWEngineWrapper.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/model/Runs.h"

#include <algorithm>
#include <cstdlib>

using textengine::StyleAttribute;

PWStyleWalker::PWStyleWalker(const PWEngineWrapper& text, const PWRangeSpec& range)
    : mText(text.EngineRef()), mRange(text.GetRange(range)) {
    mRange.start = std::max(mRange.start, 0);
    mRange.end = std::min(mRange.end, mText.size);
}

const textengine::StyleWalkerRecord* PWStyleWalker::Current() {
    const int next = mWalker ? mStep.end : mRange.start;
    if (!mRange.Contains(next) || next >= mText.size)
        return nullptr;
    mStep = GetStepAround(mText, next);
    return &mWalker.emplace(mText, next);
}

const textengine::StyleWalkerRecord* PWStyleWalker::Previous() {
    const int last = (mWalker ? mStep.begin : mRange.end) - 1;
    if (!mRange.Contains(last))
        return nullptr;
    mStep = GetStepAround(mText, last);
    return &mWalker.emplace(mText, std::max(mStep.begin, mRange.start));
}

textengine::OffsetRange PWStyleWalker::GetStepAround(textengine::TextRecord& text, int offset) const {
    return textengine::LocateStyleRun(text, offset).range;
}

textengine::OffsetRange PWParStyleWalker::GetStepAround(textengine::TextRecord& text, int offset) const {
    return textengine::FindParagraphBounds(text, offset);
}

PWRange PWStyleWalker::GetClippedRange() const {
    return {mWalker->offset, std::min(GetRunEnd(), mRange.end)};
}

const textengine::EmbedRef& PWStyleWalker::GetStyleRef() const {
    return GetStyle().embed;
}

int PWStyleWalker::GetStyleKind() const {
    return GetStyle()[StyleAttribute::CustomStyle];
}

int PWStyleWalker::GetAdornmentStyle() const {
    return GetStyle()[StyleAttribute::Adornment];
}

int PWStyleWalker::GetStyleClass() const {
    return static_cast<std::uint16_t>(GetStyle()[StyleAttribute::Tag]);
}

void PWStyleWalker::SetStyleClass(int tag) {
    const PWRange run = GetClippedRange();
    textengine::StyleRecord tagged;
    tagged[StyleAttribute::Tag] = static_cast<std::int16_t>(tag);
    textengine::SetCharacterFormat(mText, PWRangeToEngineRange(run), tagged, {textengine::FieldOf(StyleAttribute::Tag)},
                                   textengine::DrawMode::None);
    mWalker.emplace(mText, run.start);
}

int PWStyleWalker::GetTrackedAdditionNumber() const {
    return GetStyle()[StyleAttribute::TrackedAddition];
}

int PWStyleWalker::GetTrackedDeletionNumber() const {
    return GetStyle()[StyleAttribute::TrackedDeletion];
}

int PWStyleWalker::GetTrackedAdditionTimestamp() const {
    return GetStyle().additionTime;
}

int PWStyleWalker::GetTrackedDeletionTimestamp() const {
    return GetStyle().deletionTime;
}

int PWStyleWalker::GetPointSize() const {
    return GetStyle().pointSize / textengine::kFixedOne;
}

std::int64_t PWStyleWalker::GetStyleBits() const {
    return textengine::PackStyleMask(GetStyle());
}

PWColor PWStyleWalker::GetTextColor() const {
    return PWEngineColorToColor(GetStyle().textColor);
}

PWColor PWStyleWalker::GetBackColor() const {
    const textengine::Color color = GetStyle().backColor;
    return PWEngineColorsEqual(color, textengine::GetDefaultStyle(mText).backColor) ? PWColor::kUnset
                                                                                    : PWEngineColorToColor(color);
}

std::string PWStyleWalker::GetFontName() const {
    return PWStringUtils::GetUTF8FromWideChars(mWalker->Font().Face());
}

PWStyleSheetID PWStyleWalker::GetStyleSheetID() const {
    return {std::abs(GetStyle().sheetId), std::abs(mWalker->Paragraph().sheetId), true};
}

PWAlignment PWStyleWalker::GetAlignment() const {
    return static_cast<PWAlignment>(mWalker->Paragraph().alignment);
}

PWStyleWalker::LineSpacingKind PWStyleWalker::GetLineSpacingKind() const {
    switch (mWalker->Paragraph().lineSpacing) {
    case PWSpacing::Single:
    case PWSpacing::One:
        return LineSpacingKind::Single;
    case PWSpacing::OneAndAHalf:
        return LineSpacingKind::OneAndAHalf;
    default:
        return LineSpacingKind::Other;
    }
}

int PWStyleWalker::GetLeftIndent() const {
    return mWalker->Paragraph().leftIndent;
}

int PWStyleWalker::GetRightIndent() const {
    return mWalker->Paragraph().rightIndent;
}

int PWStyleWalker::GetFirstIndent() const {
    return mWalker->Paragraph().firstIndent;
}

int PWStyleWalker::GetSpaceBefore() const {
    return mWalker->Paragraph().spaceBefore;
}
