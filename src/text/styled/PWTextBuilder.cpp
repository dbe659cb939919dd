#include "text/styled/PWTextBuilder.h"

#include "core/strings/PWStringUtils.h"
#include "core/styles/PWTabStop.h"
#include "text/engine/PWEngineConversions.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"
#include "text/processors/PWTextProcessorList.h"
#include "text/styled/PWStyledTextInternals.h"
#include "textengine/Text.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Insert.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"

#include <cstdlib>
#include <utility>

using textengine::StyleField;
using textengine::StyleRecord;

struct PWTextBuilder::Styles {
    /// What the runs of a paragraph without a sheet start from.
    StyleRecord plain;
    textengine::ParRecord plainParagraph;
    /// What those of the present paragraph start from, and its latest one.
    StyleRecord paragraph;
    StyleRecord run;
};

namespace {

/// The format of text that is made from a sheet.
template <typename Record>
Record DeriveFrom(std::optional<Record> sheet, const Record& plain) {
    if (!sheet)
        return plain;
    sheet->isSheet = false;
    sheet->sheetId = -std::abs(sheet->sheetId);
    return *std::move(sheet);
}

StyleRecord LayOver(textengine::TextRecord& text, StyleRecord style, const PWFontDesc& format) {
    const PWEngineStyle change = PWFontDescToEngineStyle(format);
    textengine::CopyMaskedFields(style, change.record, change.mask);
    if (format.IsFontValid() && !format.GetName().empty())
        style.fontIndex = textengine::FindOrAddFont(text, PWFontNameToEngineFont(text, format.GetName()));
    return style;
}

/// Gives a range the look and the marks of a style, and leaves an object in it what it is.
void Restyle(textengine::TextRecord& text, textengine::OffsetRange range, const StyleRecord& style) {
    textengine::StyleMask fields = PWFontDescToEngineStyle(PWFontDescMask()).mask;
    fields.Set(StyleField::FontIndex).Set(StyleField::SheetId);
    textengine::ApplyStyleInfo(text, range, style, fields, textengine::DrawMode::None);
}

} // namespace

PWTextBuilder::PWTextBuilder(PWStyledText& text)
    : mText(text), mBlocker(text), mWasLoading(std::exchange(text.mInternals->loading, true)) {}

PWTextBuilder::~PWTextBuilder() {
    const int end = mText.GetLength();
    if (mStyles && mText.GetParagraphRange(end).IsEmpty()) {
        mText.PWStyledText::SetSelection(PWRangeSpec(end), false);
        Restyle(mText.EngineRef(), {end, end}, mStyles->run);
    }
    mText.mInternals->loading = mWasLoading;
    if (const auto& paragraphData = mText.GetParagraphDataMgr())
        paragraphData->RefitRuns();
    mText.PWStyledText::SetSelection(PWRangeSpec(0), false);
    PWTextProcessorList::GetInstance().QueueWholeText(mText);
}

int PWTextBuilder::BeginParagraph(const PWParagraphDesc& format, std::span<const PWTabStop> tabs) {
    textengine::TextRecord& text = mText.EngineRef();
    if (mStyles) {
        textengine::AppendRun(text, u"\r", mStyles->run, nullptr);
    } else {
        mStyles = std::make_unique<Styles>();
        mStyles->plain = textengine::GetInsertionStyle(text);
        mStyles->plainParagraph = textengine::GetParRecordAt(text, mText.GetLength());
        mStyles->plainParagraph.identity = {};
    }

    const PWStyleSheetID id = format.IsStyleSheetIDValid() ? format.GetStyleSheetID() : PWStyleSheetID();
    mStyles->paragraph = DeriveFrom(textengine::GetCharacterSheet(text, std::abs(id.GetStyleID())), mStyles->plain);
    mStyles->run = mStyles->paragraph;

    textengine::ParRecord paragraph =
        DeriveFrom(textengine::GetParagraphSheet(text, std::abs(id.GetParagraphStyleID())), mStyles->plainParagraph);
    PWMergeEngineParagraph(paragraph, PWParagraphDescToEngineStyle(text, format));
    for (const PWTabStop& stop : tabs)
        textengine::MergeTabStop(paragraph, PWTabStopToEngineTabStop(stop));
    if (!id.IsEmpty())
        PWParagraphIdentities::Identify(paragraph);
    textengine::SetLastParagraphFormat(text, paragraph);
    return mText.GetLength();
}

void PWTextBuilder::AppendText(std::string_view text, const PWFontDesc& format) {
    if (!mStyles)
        BeginParagraph();
    mStyles->run = LayOver(mText.EngineRef(), mStyles->paragraph, format);
    if (!text.empty())
        textengine::AppendRun(mText.EngineRef(), PWStringUtils::GetWStringFromUTF8(text), mStyles->run, nullptr);
}

void PWTextBuilder::AppendEmbed(const PWEmbeddedRef& object, const PWFontDesc& format) {
    AppendText({}, format);
    const int offset = mText.GetLength();
    // These are changed in place, so copies of the text must not share them.
    const bool isShared = object.GetKind() != EmbedKind::DualDialogue && object.GetKind() != EmbedKind::OmittedScene;
    mText.InsertEmbeddedRefAt(object, PWRangeSpec(offset), false, isShared);
    Restyle(mText.EngineRef(), {offset, offset + PWEmbeddedRef::kLength}, mStyles->run);
}

void PWTextBuilder::AppendCopy(const PWStyledText& source) {
    textengine::TextRecord& text = mText.EngineRef();
    textengine::TextRecord& from = source.EngineRef();
    // Copied into an empty text, the engine notes where the pieces came from; nothing was copied here.
    textengine::RangeList copied = text.copiedRanges;
    textengine::CopyRangeInto(from, text, textengine::OffsetRange{0, from.size});
    text.copiedRanges = std::move(copied);
    // A copy leaves the last paragraph, which it only joins, in the format that it had.
    textengine::SetLastParagraphFormat(text, textengine::GetParRecordAt(from, from.size));
    mStyles = std::make_unique<Styles>();
    mStyles->run = textengine::GetStyleRecordAt(text, text.size);
}
