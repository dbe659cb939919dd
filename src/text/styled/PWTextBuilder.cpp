#include "text/styled/PWTextBuilder.h"

#include "core/strings/Ascii.h"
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

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

using textengine::StyleField;
using textengine::StyleRecord;

struct PWTextBuilder::Styles {
    /// What the runs of a paragraph without a sheet start from.
    StyleRecord plain;
    textengine::ParRecord plainParagraph;
    /// What those of the present paragraph start from, and its latest one.
    StyleRecord paragraph;
    StyleRecord run;

    /// Some pooled styles that runs were appended in lately. A document's runs come in a few styles over and over,
    /// and an equal record found here spares completing and hashing a fresh one.
    struct Found {
        StyleRecord given;
        StyleRecord pooled;
        textengine::RecordIndex index;
    };
    static constexpr std::size_t kMostFound = 8;
    std::vector<Found> found;
    std::size_t lastFound = 0;
    /// Once all are taken, each gives way in turn.
    std::size_t nextReplaced = 0;

    /// The index of a pooled style equal to what `FindOrAddStyle` makes of `style`.
    textengine::RecordIndex StyleIndex(textengine::TextRecord& text, const StyleRecord& style);

    /// Some formats laid over a paragraph's style lately, which later runs and marks mostly repeat.
    struct LaidOver {
        StyleRecord base;
        PWFontDesc format;
        std::size_t fontCount;
        StyleRecord style;
    };
    std::vector<LaidOver> laidOver;
    std::size_t lastLaidOver = 0;
    std::size_t nextLaidOver = 0;

    StyleRecord LayOver(textengine::TextRecord& text, const StyleRecord& base, const PWFontDesc& format);

    /// The characters appended since the text last took them, and their styles: a stretch for each style in turn.
    std::u16string pending;
    std::vector<textengine::StyledLength> pendingStyles;

    /// Adds the UTF-8 text to what waits, in the style.
    void Append(std::string_view text, textengine::RecordIndex style);
};

void PWTextBuilder::Styles::Append(std::string_view text, textengine::RecordIndex style) {
    const std::size_t before = pending.size();
    // Most text is ASCII, whose bytes are its UTF-16 units.
    if (ascii::IsAllAscii(text))
        pending.append(text.begin(), text.end());
    else
        pending += PWStringUtils::GetWStringFromUTF8(text);
    if (pendingStyles.empty() || pendingStyles.back().style != style)
        pendingStyles.push_back({0, style});
    pendingStyles.back().length += static_cast<textengine::Offset>(pending.size() - before);
}

textengine::RecordIndex PWTextBuilder::Styles::StyleIndex(textengine::TextRecord& text, const StyleRecord& style) {
    const auto& pool = text.records->styles;
    std::optional<std::size_t> stale;
    // The style found last first: a paragraph's mark nearly always takes its last run's.
    for (std::size_t step = 0; step < found.size(); ++step) {
        const std::size_t slot = (lastFound + step) % found.size();
        const Found& entry = found[slot];
        if (entry.given != style)
            continue;
        // Only while the slot still holds that record: an unused one may have been purged, and its slot reused.
        if (pool.Contains(entry.index) && pool[entry.index] == entry.pooled) {
            lastFound = slot;
            return entry.index;
        }
        stale = slot;
        break;
    }
    const textengine::RecordIndex index = textengine::FindOrAddStyle(text, style);
    if (stale) {
        lastFound = *stale;
    } else if (found.size() < kMostFound) {
        found.emplace_back();
        lastFound = found.size() - 1;
    } else {
        lastFound = std::exchange(nextReplaced, (nextReplaced + 1) % kMostFound);
    }
    found[lastFound] = Found{style, pool[index], index};
    return index;
}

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

StyleRecord LayOverFormat(textengine::TextRecord& text, StyleRecord style, const PWFontDesc& format) {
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

StyleRecord PWTextBuilder::Styles::LayOver(textengine::TextRecord& text, const StyleRecord& base,
                                           const PWFontDesc& format) {
    // The typo is no part of a format's equality; the font list only grows while a text is built.
    const std::size_t fontCount = text.records->fonts.size();
    for (std::size_t step = 0; step < laidOver.size(); ++step) {
        const std::size_t slot = (lastLaidOver + step) % laidOver.size();
        const LaidOver& entry = laidOver[slot];
        // The paragraph's sheet first, which tells most of them apart at once.
        if (entry.base.sheetId == base.sheetId && entry.fontCount == fontCount && entry.format == format &&
            entry.format.IsAutocorrectTypoValid() == format.IsAutocorrectTypoValid() &&
            entry.format.GetAutocorrectTypo() == format.GetAutocorrectTypo() && entry.base == base) {
            lastLaidOver = slot;
            return entry.style;
        }
    }
    StyleRecord style = LayOverFormat(text, base, format);
    if (laidOver.size() < kMostFound) {
        laidOver.emplace_back();
        lastLaidOver = laidOver.size() - 1;
    } else {
        lastLaidOver = std::exchange(nextLaidOver, (nextLaidOver + 1) % kMostFound);
    }
    laidOver[lastLaidOver] = LaidOver{base, format, text.records->fonts.size(), style};
    return style;
}

PWTextBuilder::PWTextBuilder(PWStyledText& text)
    : mText(text), mBlocker(text), mWasLoading(std::exchange(text.mInternals->loading, true)) {}

PWTextBuilder::~PWTextBuilder() {
    Flush();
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
        mStyles->Append("\r", mStyles->StyleIndex(text, mStyles->run));
        Flush();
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
    // A paragraph of a sheet that brings no identity gets a new one, which no pooled record can have.
    const bool drawsIdentity = !id.IsEmpty() && PWUUID(paragraph.identity).IsNil();
    if (drawsIdentity)
        PWParagraphIdentities::Identify(paragraph);
    textengine::SetLastParagraphRecord(text, drawsIdentity ? textengine::AddUniqueParagraph(text, std::move(paragraph))
                                                           : textengine::FindOrAddParagraph(text, std::move(paragraph)));
    return mText.GetLength();
}

void PWTextBuilder::AppendText(std::string_view text, const PWFontDesc& format) {
    if (!mStyles)
        BeginParagraph();
    mStyles->run = mStyles->LayOver(mText.EngineRef(), mStyles->paragraph, format);
    if (!text.empty())
        mStyles->Append(text, mStyles->StyleIndex(mText.EngineRef(), mStyles->run));
}

textengine::EmbedRef PWTextBuilder::AppendEmbed(const PWEmbeddedRef& object, const PWFontDesc& format) {
    AppendText({}, format);
    Flush();
    const int offset = mText.GetLength();
    // These are changed in place, so copies of the text must not share them.
    const bool isShared = object.GetKind() != EmbedKind::DualDialogue && object.GetKind() != EmbedKind::OmittedScene;
    textengine::EmbedRef record = mText.InsertEmbeddedRefAt(object, PWRangeSpec(offset), false, isShared);
    Restyle(mText.EngineRef(), {offset, offset + PWEmbeddedRef::kLength}, mStyles->run);
    return record;
}

void PWTextBuilder::AppendCopy(const PWStyledText& source) {
    Flush();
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

void PWTextBuilder::Flush() {
    if (!mStyles || mStyles->pending.empty())
        return;
    textengine::AppendStyled(mText.EngineRef(), mStyles->pending, mStyles->pendingStyles);
    mStyles->pending.clear();
    mStyles->pendingStyles.clear();
}

int PWTextBuilder::GetLength() const {
    return mText.GetLength() + (mStyles ? static_cast<int>(mStyles->pending.size()) : 0);
}
