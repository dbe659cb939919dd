#include "text/PWStyledText.h"

#include "core/strings/PWStringUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "text/engine/PWEngineConversions.h"

#include "text/styled/PWStyleWalker.h"
#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Runs.h"

#include <algorithm>
#include <functional>
#include <string_view>

using textengine::StyleAttribute;

namespace {

constexpr char16_t kZeroWidthSpace = u'\u200B';
constexpr std::u16string_view kSentencePunctuation = u".!?";
constexpr std::u16string_view kSentenceTerminators = u".!?\r\n";
constexpr std::u16string_view kBetweenSentences = u".!?\r\n ";

bool IsOneOf(char16_t character, std::u16string_view set) {
    return set.find(character) != set.npos;
}

std::u16string ShowEmbed(const PWStyledText& text, const textengine::EmbedRef& embed, EmbedExportMode mode) {
    const std::string shown = text.GetEmbedText(embed, mode);
    if (shown == PWEmbeddedRef::kHiddenText)
        return {};
    return PWStringUtils::GetWStringFromUTF8(mode == EmbedExportMode::Bracketed ? "[" + shown + "]" : shown);
}

bool IsOmitted(const PWStyledText& text, const textengine::StyleRecord& style, OmittedText omitted) {
    if (omitted == OmittedText::Keep)
        return false;
    return (text.IsTrackingChanges() && style.Has(StyleAttribute::TrackedDeletion)) ||
           (omitted == OmittedText::ZeroWidth && !text.ShowsHiddenText() && style.Has(StyleAttribute::Hidden));
}

/// A run's characters as they are read: an embed's text, the run's case applied, or the stored units themselves, read
/// in place a block at a time.
void ReadRun(const PWStyledText& text, const PWStyleWalker& run, const PWTextOptions& options,
             const std::function<void(std::u16string_view)>& read) {
    const textengine::StyleRecord& style = run.GetStyle();
    if (style.embed && options.embedText != EmbedExportMode::Drop)
        return read(ShowEmbed(text, style.embed, options.embedText));
    if (style.embed && options.removeEmbeds)
        return;
    const textengine::OffsetRange range = PWRangeToEngineRange(run.GetClippedRange());
    if (options.applyCase && (style.Has(StyleAttribute::AllCaps) || style.Has(StyleAttribute::AllLower)))
        return read(textengine::ConvertCase(textengine::CopyText(text.EngineRef(), range),
                                            style.Has(StyleAttribute::AllCaps)));
    const textengine::Offset end = std::min(range.end, text.EngineRef().size);
    for (textengine::Offset offset = std::max(range.begin, 0); offset < end;) {
        const std::u16string_view piece = textengine::GetTextPointer(text.EngineRef(), offset).substr(0, end - offset);
        if (piece.empty())
            break;
        read(piece);
        offset += static_cast<textengine::Offset>(piece.size());
    }
}

/// Hands over that many of one unit.
void ReadRepeated(char16_t unit, int count, const std::function<void(std::u16string_view)>& read) {
    constexpr int kPiece = 64;
    const std::u16string units(static_cast<std::size_t>(std::min(count, kPiece)), unit);
    for (; count > 0; count -= kPiece)
        read(std::u16string_view(units).substr(0, static_cast<std::size_t>(std::min(count, kPiece))));
}

int SkipBetweenSentences(const PWStyledText& text, int offset) {
    while (IsOneOf(text.GetCharAt(offset), kBetweenSentences))
        ++offset;
    return offset;
}

/// A run's format, less a text colour that is only the text's own.
PWFontDesc FormatOfRun(const PWStyledText& text, const PWStyleWalker& run) {
    PWFontDesc format = PWEngineStyleToFontDesc(text.EngineRef(), {run.GetStyle(), textengine::StyleMask::All()});
    format.SetTextColorValid(format.GetTextColor() != text.GetTextColor());
    return format;
}

PWAttributedString MakeAttributedString(std::string text, std::vector<PWAttributedString::Run> runs) {
    return PWAttributedString(std::move(text), runs.empty() ? PWAttributedString().GetAttr() : std::move(runs));
}

} // namespace

int PWStyledText::GetLength() const {
    return EngineRef().size;
}

std::string PWStyledText::GetText(const PWRangeSpec& range, const PWTextOptions& options) const {
    return PWStringUtils::GetUTF8FromWideChars(GetWideText(range, options));
}

std::u16string PWStyledText::GetWideText(const PWRangeSpec& range, const PWTextOptions& options) const {
    std::u16string text;
    ReadWideText(range, options, [&](std::u16string_view piece) { text += piece; });
    return text;
}

void PWStyledText::ReadWideText(const PWRangeSpec& range, const PWTextOptions& options,
                                const std::function<void(std::u16string_view)>& read) const {
    int padding = 0;
    for (PWStyleWalker run(*this, range); run.Current();) {
        const int length = run.GetClippedRange().GetLength();
        if (!IsOmitted(*this, run.GetStyle(), options.omitted))
            ReadRun(*this, run, options, read);
        else if (options.omitted == OmittedText::ZeroWidth)
            ReadRepeated(kZeroWidthSpace, length, read);
        else
            padding += length;
    }
    ReadRepeated(u' ', padding, read);
}

char16_t PWStyledText::GetCharacterAt(int offset) const {
    return GetWholeRange().Contains(offset) ? GetCharAt(offset) : u' ';
}

PWRange PWStyledText::GetAdjacentCharacterRange(int offset, WalkDirection direction) const {
    const int step = direction == WalkDirection::Forward ? 1 : -1;
    int other = std::clamp(offset + step, 0, GetLength());
    while (other > 0 && textengine::GetCharInfo(EngineRef(), other, textengine::charinfo::kContinuation))
        other += step;
    return {std::min(offset, other), std::max(offset, other)};
}

int PWStyledText::GetOffsetInParagraph(const PWTextPosition& position) const {
    const int offset = Accept(position);
    return offset - GetParagraphRange(offset).start;
}

PWSentence PWStyledText::GetSentence(int offset, bool applyCase, OmittedText omitted) const {
    const int start = GetSentenceStart(offset);
    const std::string text = GetText({start, GetSentenceEnd(start)}, {.applyCase = applyCase, .omitted = omitted});
    return {PWStringUtils::Trimmed(text), start};
}

int PWStyledText::GetSentenceStart(int offset) const {
    int at = std::min(offset, GetLength() - 1);
    // What follows a sentence belongs to it.
    while (IsOneOf(GetCharAt(at), u" \r"))
        --at;
    while (IsOneOf(GetCharAt(at), kSentencePunctuation))
        --at;
    for (; at >= 0; --at) {
        if (const PWRange periods = GetPeriodRunAt(at); periods.GetLength() > 1)
            at = periods.start;
        else if (IsOneOf(GetCharAt(at), kSentenceTerminators))
            return SkipBetweenSentences(*this, at);
    }
    return 0;
}

int PWStyledText::GetSentenceEnd(int offset) const {
    int at = std::max(offset, 0);
    if (IsOneOf(GetCharAt(at), u" ."))
        at = GetSentenceStart(at);
    for (; at < GetLength(); ++at) {
        if (const PWRange periods = GetPeriodRunAt(at); periods.GetLength() > 1)
            at = periods.end - 1;
        else if (IsOneOf(GetCharAt(at), kSentenceTerminators))
            return SkipBetweenSentences(*this, at);
    }
    return GetLength();
}

PWRange PWStyledText::GetPeriodRunAt(int offset) const {
    if (GetCharAt(offset) != u'.')
        return kNoRange;
    PWRange periods(offset, offset + 1);
    while (GetCharAt(periods.start - 1) == u'.')
        --periods.start;
    while (GetCharAt(periods.end) == u'.')
        ++periods.end;
    return periods;
}

int PWStyledText::CountCharactersThatFit(int width, const PWFontSpec& font) const {
    const std::string shortened = GetGraphics().GetTruncatedString(GetText(PWDocumentRangeSpec()), width, font);
    return std::min(GetLength(), PWStringUtils::GetUTF16Length(shortened));
}

PWAttributedString PWStyledText::GetAttributedText() const {
    std::vector<PWAttributedString::Run> runs;
    int length = 0;
    for (PWStyleWalker run(*this, PWDocumentRangeSpec()); run.Current();) {
        if (run.GetStyleRef())
            continue;
        PWFontDesc format = FormatOfRun(*this, run);
        format.SetBackColorValid(format.GetBackColor() != GetPageColor());
        runs.emplace_back(PWRange(length, length + run.GetRunLength()), std::move(format));
        length += run.GetRunLength();
    }
    return MakeAttributedString(GetText(PWDocumentRangeSpec(), kWithoutEmbeds), std::move(runs));
}

PWAttributedString PWStyledText::GetAttributedTextOfRange(const PWRangeSpec& range, bool applyCase,
                                                          bool clearBackColor) const {
    const PWRange offsets = GetRangeOffsets(range);
    std::vector<PWAttributedString::Run> runs;
    for (PWStyleWalker run(*this, offsets); run.Current();) {
        PWFontDesc format = FormatOfRun(*this, run);
        format.SetBackColorValid(!clearBackColor);
        const PWRange piece = run.GetClippedRange();
        runs.emplace_back(PWRange(piece.start - offsets.start, piece.end - offsets.start), std::move(format));
    }
    return MakeAttributedString(GetText(offsets, {.applyCase = applyCase}), std::move(runs));
}

PWRange PWStyledText::GetRangeOffsets(const PWRangeSpec& range) const {
    const PWRange offsets = GetRange(range);
    if (offsets.IsNull())
        return kNoRange;
    const auto [start, end] = std::minmax(offsets.start, offsets.end);
    return {std::clamp(start, 0, GetLength()), std::clamp(end, 0, GetLength())};
}

PWRange PWStyledText::GetParagraphRangeByID(const PWUUID& identifier) const {
    const textengine::TextRecord& text = EngineRef();
    if (identifier.IsNil())
        return kNoRange;
    for (const textengine::StyleRun& run :
         textengine::GetRunsInRange(text, textengine::RunKind::Paragraph, {0, text.size})) {
        if (textengine::GetParRecord(text, run.record).identity == identifier.GetBytes())
            return GetParagraphRange(run.range.begin);
    }
    // An empty last paragraph lies in no range.
    const bool isLast = textengine::GetParRecordAt(text, text.size).identity == identifier.GetBytes();
    return isLast ? GetParagraphRange(text.size) : kNoRange;
}

PWVisitorStatus PWStyledText::ForEachUnit(WalkDirection direction, const PWRangeSpec& range,
                                          const std::function<PWRange(int)>& unitAt,
                                          const RangeVisitor& visitor) const {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return PWVisitorStatus::Continue;
    // A range that ends the text takes in the empty unit that may lie there.
    const bool takesEnd = offsets.IsEmpty() || (offsets.end == GetLength() && unitAt(offsets.end).start == offsets.end);
    const int last = takesEnd ? offsets.end : offsets.end - 1;
    const bool forward = direction == WalkDirection::Forward;
    for (int offset = forward ? offsets.start : last;
         offsets.start <= offset && offset <= std::min(last, GetLength());) {
        const PWRange unit = unitAt(offset);
        if (visitor(unit) == PWVisitorStatus::Stop)
            return PWVisitorStatus::Stop;
        offset = forward ? std::max(unit.end, offset + 1) : std::min(unit.start, offset) - 1;
    }
    return PWVisitorStatus::Continue;
}

PWVisitorStatus PWStyledText::ForEachInRange(WalkDirection direction, const PWRangeSpec& range,
                                             const RangeVisitor& visitor) const {
    return ForEachUnit(
        direction, range, [this](int offset) { return GetParagraphRange(offset); }, visitor);
}
