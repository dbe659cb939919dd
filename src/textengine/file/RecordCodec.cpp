#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "textengine/TextRecord.h"
#include "textengine/file/FileKeys.h"
#include "textengine/file/KeyCodecs.h"

namespace textengine::codec {
namespace {

constexpr int kAttributesInOldestFiles = 16;
/// Some files that claim the version with the wide value lack it; their styles come to this many bytes each.
constexpr std::size_t kStyleBytesWithoutWideValue = 190;
constexpr SheetId kMaxSheetId = 0xFFFF;
constexpr Fixed kMaxPointSize = 4096 * kFixedOne;
constexpr Fixed kMaxLineSpacing = 256 * kFixedOne;
constexpr FontFlags kTerminatedNames = FontFlag::NameTerminated | FontFlag::AlternateTerminated;

bool IsSaved(const StyleRecord& style) {
    return !style.flags.Has(StyleFlag::NotSaved);
}

bool IsSaved(const ParRecord& paragraph) {
    return !paragraph.flags.Has(ParFlag::NotSaved);
}

/// A file numbers its records without gaps. A text that saves no records of its own keeps the pool's indexes.
class RecordNumbers {
public:
    template <typename Record>
    RecordNumbers(const TextRecord& text, const RecordPool<Record>& pool) : mNumbers(pool.Limit()) {
        mSaved.reserve(pool.Limit());
        for (const RecordIndex index : pool.Indexes()) {
            if (IsSaved(pool[index])) {
                mNumbers[index] = text.sharing.Has(Sharing::Records) ? index : static_cast<std::int32_t>(mSaved.size());
                mSaved.push_back(index);
            }
        }
    }

    [[nodiscard]] const std::vector<RecordIndex>& Saved() const { return mSaved; }
    [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(mSaved.size()); }
    /// A record that is not saved gives way to the first.
    [[nodiscard]] std::int32_t operator[](RecordIndex index) const { return mNumbers[index]; }

private:
    std::vector<std::int32_t> mNumbers;
    std::vector<RecordIndex> mSaved;
};

std::int32_t WriteRunList(const TextRecord& text, PackedWriter& out, const RunList& runs,
                          const RecordNumbers& numbers) {
    for (int index = 0; index < runs.Count(); ++index) {
        out.WriteLong(runs.OffsetAt(index));
        out.WriteShort(numbers[runs.ValueAt(index)]);
    }
    out.WriteLong(text.size + kEndOfListDistance);
    out.WriteShort(numbers[runs.ValueAt(runs.Count() - 1)]);
    return runs.Count() + 1;
}

/// The word beside a record's procedures, which meant something only to the program that wrote it.
void SkipProcedureValue(PackedReader& in, std::uint32_t dataVersion) {
    if (dataVersion == version::kAttributes2) {
        in.ReadDataBlock();
    } else {
        in.ReadPackedNumber();
    }
}

void WriteStyle(PackedWriter& out, const StyleRecord& style, int uses, std::int32_t embedSerial) {
    out.WriteShorts({style.fontIndex, style.extraUnits, style.maxWidth, style.ascent, style.descent, style.leading,
                     static_cast<std::int32_t>(style.shiftUnit)});
    out.WriteLongs({static_cast<std::int32_t>(style.flags.ToBits()), style.sheetId});
    out.WriteColor(style.textColor);
    out.WriteColor(style.backColor);
    out.WriteLongs({style.charWidth, style.pointSize, 0, style.overhang, style.extraTop, style.extraBottom,
                    style.spaceExtra, style.charSpacing, style.marker, style.additionTime, style.deletionTime, 0});
    out.WriteLongs({0, uses, 0, 0, 0, 0, style.embedValue, style.embedId, style.embedSequence, embedSerial});
    for (const std::int16_t attribute : style.attributes) {
        out.WriteShort(attribute);
    }
    out.WriteLongs({style.companionIndex, 0});
    WriteZeros(out, 3, 0);
    out.WriteLongs({style.namedStyleIndex, 0, 0});
}

void ReadStyleMeasures(PackedReader& in, std::uint32_t dataVersion, StyleRecord& style) {
    style.charWidth = ReadMeasure(in, -kMaxPointSize, kMaxPointSize);
    style.pointSize = ReadMeasure(in, 0, kMaxPointSize);
    in.SkipNumbers(1);
    style.overhang = ReadLength(in);
    style.extraTop = ReadLength(in);
    style.extraBottom = ReadLength(in);
    style.spaceExtra = ReadMeasure(in, -kMaxPointSize, kMaxPointSize);
    style.charSpacing = ReadMeasure(in, -kMaxPointSize, kMaxPointSize);
    style.marker = in.ReadPackedNumber();
    style.additionTime = in.ReadPackedNumber();
    style.deletionTime = in.ReadPackedNumber();
    in.SkipNumbers(dataVersion >= version::kWideStyleValue ? 1 : 0);
}

StoredStyle ReadStyle(PackedReader& in, std::uint32_t dataVersion) {
    const auto since = [&](std::uint32_t first, int count) { return dataVersion >= first ? count : 0; };
    const auto readFlags = [&] { return StyleFlags::FromBits(static_cast<std::uint32_t>(in.ReadPackedNumber())); };
    StoredStyle stored;
    StyleRecord& style = stored.record;
    style.fontIndex = in.ReadShort();
    style.extraUnits = static_cast<std::int16_t>(in.ReadWithin(0, INT16_MAX));
    for (std::int16_t* word : {&style.maxWidth, &style.ascent, &style.descent, &style.leading}) {
        *word = in.ReadShort();
    }
    style.shiftUnit = static_cast<ShiftUnit>(in.ReadShort());
    style.flags = readFlags();
    style.sheetId = in.ReadWithin(-kMaxSheetId, kMaxSheetId);
    style.textColor = in.ReadColor();
    style.backColor = in.ReadColor();
    in.SkipNumbers(dataVersion < version::kAttributes2 ? 1 : 0);
    ReadStyleMeasures(in, dataVersion, style);
    if (dataVersion < version::kAttributes2) {
        style.flags = readFlags();
    }
    SkipProcedureValue(in, dataVersion);
    in.SkipNumbers(5); // the use count, three values and the address of a handler
    style.embedValue = in.ReadPackedNumber();
    style.embedId = in.ReadPackedNumber();
    style.embedSequence = ReadMeasure(in, 0, kMaxTextSize);
    stored.embedSerial = in.ReadPackedNumber();
    const int attributes = dataVersion > version::kFontLanguage ? kStyleAttributeCount : kAttributesInOldestFiles;
    std::generate_n(style.attributes.begin(), attributes, [&] { return in.ReadShort(); });
    in.SkipNumbers(since(version::kCompanion, 1) + since(version::kOwnerValues, 4));
    if (dataVersion >= version::kNamedStyles) {
        style.namedStyleIndex = in.ReadPackedNumber();
    }
    in.SkipNumbers(since(version::kUnicode, 2));
    return stored;
}

void WriteParagraph(PackedWriter& out, const ParRecord& paragraph, int uses) {
    out.WriteShorts({static_cast<std::int32_t>(paragraph.alignment), paragraph.direction, paragraph.sheetId});
    out.WriteLongs({paragraph.leftIndent, paragraph.rightIndent, paragraph.firstIndent, paragraph.lineSpacing,
                    paragraph.extraLeading, paragraph.atLeastHeight, paragraph.minLineHeight, paragraph.spaceBefore,
                    paragraph.spaceAfter, paragraph.leftAdjust, paragraph.rightAdjust, 0, 0, 0, 0});
    out.WriteShort(paragraph.outlineLevel);
    out.WriteLongs({0, uses});
    WriteZeros(out, 0, 8);
    out.WriteShort(static_cast<std::int32_t>(paragraph.tabs.size()));
    for (const TabStop& tab : paragraph.tabs) {
        out.WriteLongs({static_cast<std::int32_t>(static_cast<std::uint32_t>(tab.kind) | tab.flags), tab.position,
                        tab.leader, tab.value});
    }
    out.WriteLong(paragraph.defaultTabSpacing);
    out.WriteShort(paragraph.flags.ToBits());
    WriteZeros(out, 0, 1);
    WriteZeros(out, 3, 0);
    out.WriteLong(paragraph.namedStyleIndex);
    out.WriteDataBlock(paragraph.identity);
    out.WriteShort(paragraph.canHide);
}

TabStop ReadTabStop(PackedReader& in) {
    const auto word = static_cast<std::uint32_t>(in.ReadPackedNumber());
    return {.kind = static_cast<TabKind>(word & TabStop::kKindBits),
            .position = ReadLength(in),
            .leader = in.ReadPackedNumber(),
            .flags = word & ~TabStop::kKindBits,
            .value = in.ReadPackedNumber()};
}

void ReadParagraphLengths(PackedReader& in, std::uint32_t dataVersion, ParRecord& paragraph) {
    for (std::int32_t* indent : {&paragraph.leftIndent, &paragraph.rightIndent, &paragraph.firstIndent}) {
        *indent = ReadLength(in);
    }
    paragraph.lineSpacing = ReadMeasure(in, 0, kMaxLineSpacing);
    paragraph.extraLeading = ReadLength(in);
    paragraph.atLeastHeight = ReadLength(in);
    if (dataVersion >= version::kAttributes2) {
        paragraph.minLineHeight = ReadLength(in);
    }
    for (std::int32_t* length :
         {&paragraph.spaceBefore, &paragraph.spaceAfter, &paragraph.leftAdjust, &paragraph.rightAdjust}) {
        *length = ReadLength(in);
    }
    in.SkipNumbers(4);
}

ParRecord ReadParagraph(PackedReader& in, std::uint32_t dataVersion) {
    ParRecord paragraph;
    paragraph.alignment = static_cast<Alignment>(in.ReadShort());
    paragraph.direction = in.ReadShort();
    paragraph.sheetId = in.ReadWithin(-kMaxSheetId, kMaxSheetId);
    ReadParagraphLengths(in, dataVersion, paragraph);
    if (dataVersion >= version::kOwnerValues) {
        paragraph.outlineLevel = in.ReadShort();
    }
    SkipProcedureValue(in, dataVersion);
    in.SkipNumbers(9); // the use count and eight values
    paragraph.tabs = ReadList(in, in.ReadShort(), [&] { return ReadTabStop(in); });
    if (dataVersion >= version::kTabSpacing) {
        paragraph.defaultTabSpacing = ReadMeasure(in, 0, kMaxLength);
    }
    if (dataVersion >= version::kBorders) {
        paragraph.flags = ParFlags::FromBits(static_cast<std::uint16_t>(in.ReadPackedNumber()));
    }
    in.SkipNumbers(dataVersion >= version::kOwnerValues ? 4 : 0);
    if (dataVersion >= version::kNamedStyles) {
        paragraph.namedStyleIndex = in.ReadPackedNumber();
    }
    if (dataVersion >= version::kIdentity) {
        const ByteSpan identity = in.ReadDataBlock();
        if (identity.size() != paragraph.identity.size()) {
            Fail(ErrorCode::BadFile);
        }
        std::ranges::copy(identity, paragraph.identity.begin());
    }
    if (dataVersion >= version::kCanHide) {
        paragraph.canHide = in.ReadShort();
    }
    return paragraph;
}

void WriteFont(PackedWriter& out, const FontRecord& font) {
    const bool foreign = font.flags.Has(FontFlag::ForeignPlatform);
    const auto& values = font.platformValues;
    WriteName(out, font.name);
    WriteName(out, font.alternateName);
    out.WriteShorts({(font.flags | kTerminatedNames).ToBits(), font.family, font.charType, values.front()});
    out.WriteLongs({font.codePage, foreign && font.alternateInfo != 0 ? font.alternateInfo : font.info});
    std::for_each(values.begin() + 1, values.end(), [&](std::int32_t value) { out.WriteLong(value); });
    out.WriteLong(foreign ? font.language : FontRecord::kDefaultLanguage);
    out.WriteShort(font.charSet);
}

FontRecord ReadFont(PackedReader& in, std::uint32_t dataVersion) {
    const std::u16string name = in.ReadUnicodeBlock();
    const std::u16string alternateName = dataVersion >= version::kAlternateName ? in.ReadUnicodeBlock() : u"";
    const auto flags = FontFlags::FromBits(static_cast<std::uint16_t>(in.ReadPackedNumber()));
    FontRecord font{.name = NameFromField(name, !flags.Has(FontFlag::NameTerminated)),
                    .alternateName = NameFromField(alternateName, !flags.Has(FontFlag::AlternateTerminated)),
                    .flags = flags.Without(kTerminatedNames),
                    .family = in.ReadShort(),
                    .charType = in.ReadShort()};
    font.platformValues.front() = in.ReadShort();
    if (dataVersion >= version::kOwnerValues) {
        font.codePage = in.ReadPackedNumber();
    }
    font.info = in.ReadPackedNumber();
    std::generate(font.platformValues.begin() + 1, font.platformValues.end(), [&] { return in.ReadPackedNumber(); });
    if (dataVersion >= version::kFontLanguage) {
        font.language = in.ReadPackedNumber();
        font.charSet = in.ReadShort();
    } else {
        font.flags.Clear(FontFlag::Missing);
    }
    if (dataVersion <= version::kLastByteFontInfo && (font.language & kPlatformBits) == kMacPlatform) {
        font.info = static_cast<std::uint8_t>(font.info);
    }
    return font;
}

/// Each embedded object's number in the file, from 1; a style without one has 0.
std::unordered_map<const EmbedRecord*, std::int32_t> NumberEmbeds(const TextRecord& text) {
    std::unordered_map<const EmbedRecord*, std::int32_t> serials{{nullptr, 0}};
    for (const EmbedRecord* embed : ListEmbeds(text)) {
        serials.emplace(embed, static_cast<std::int32_t>(serials.size()));
    }
    return serials;
}

/// Notes which of the styles read wait for an embedded object, by its number.
void IndexStylesBySerial(PendingLoad& pending) {
    pending.stylesBySerial.clear();
    for (std::size_t index = 0; index < pending.styles->size(); ++index) {
        if (const std::int32_t serial = (*pending.styles)[index].embedSerial; serial != 0) {
            pending.stylesBySerial.emplace(serial, index);
        }
    }
}

} // namespace

std::vector<EmbedRecord*> ListEmbeds(const TextRecord& text) {
    std::vector<EmbedRecord*> embeds;
    std::unordered_set<const EmbedRecord*> seen;
    const RecordPool<StyleRecord>& pool = text.records->styles;
    for (const RecordIndex index : pool.Indexes()) {
        if (EmbedRecord* embed = pool[index].embed.get(); embed && seen.insert(embed).second) {
            embeds.push_back(embed);
        }
    }
    return embeds;
}

std::int32_t WriteStyleRuns(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    return WriteRunList(text, out, text.styleRuns, {text, text.records->styles});
}

std::int32_t WriteParRuns(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    return WriteRunList(text, out, text.parRuns, {text, text.records->paragraphs});
}

void ReadStyleRuns(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).styleRuns = ReadRunList(in, count);
}

void ReadParRuns(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).parRuns = ReadRunList(in, count);
}

std::int32_t WriteStyles(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    const RecordPool<StyleRecord>& pool = text.records->styles;
    const RecordNumbers numbers(text, pool);
    std::unordered_map<const EmbedRecord*, std::int32_t> serials = NumberEmbeds(text);
    out.WriteShort(numbers[text.insertionStyle]);
    for (const RecordIndex index : numbers.Saved()) {
        StyleRecord style = pool[index];
        style.companionIndex = numbers[style.companionIndex];
        if (style.procs.prepareForFile) {
            style.procs.prepareForFile(text, style);
        }
        WriteStyle(out, style, pool.UseCount(index), serials[pool[index].embed.get()]);
    }
    return numbers.Count();
}

void ReadStyles(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).insertionStyle = ReadUnsigned(in);
    std::uint32_t dataVersion = text.dataVersion;
    if (dataVersion == version::kWideStyleValue && in.MeasureUnpackedSize() == kStyleBytesWithoutWideValue * count) {
        dataVersion = version::kAlternateName;
    }
    PendingLoad& pending = Pending(text);
    pending.styles = ReadList(in, count, [&] { return ReadStyle(in, dataVersion); });
    IndexStylesBySerial(pending);
}

std::int32_t WriteParagraphs(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    const RecordPool<ParRecord>& pool = text.records->paragraphs;
    const RecordNumbers numbers(text, pool);
    for (const RecordIndex index : numbers.Saved()) {
        WriteParagraph(out, pool[index], pool.UseCount(index));
    }
    return numbers.Count();
}

void ReadParagraphs(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).paragraphs = ReadList(in, count, [&] { return ReadParagraph(in, text.dataVersion); });
}

std::int32_t WriteFonts(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    for (const FontRecord& font : text.records->fonts) {
        WriteFont(out, font);
    }
    return static_cast<std::int32_t>(text.records->fonts.size());
}

void ReadFonts(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).fonts = ReadList(in, count, [&] { return ReadFont(in, text.dataVersion); });
}

std::int32_t WriteNamedStyles(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    for (const NamedStyle& named : text.records->namedStyles) {
        WriteName(out, named.name);
        out.WriteShorts({named.characterSheet, named.paragraphSheet});
    }
    return static_cast<std::int32_t>(text.records->namedStyles.size());
}

void ReadNamedStyles(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).namedStyles = ReadList(in, count, [&] {
        return NamedStyle{NameFromField(in.ReadUnicodeBlock(), false), ReadUnsigned(in), ReadUnsigned(in)};
    });
}

} // namespace textengine::codec

namespace textengine::codec {
namespace {

/// The run list as its reader leaves it from what `WriteRunList` writes.
std::vector<StoredRun> CopyRunList(const TextRecord& text, const RunList& runs, const RecordNumbers& numbers) {
    std::vector<StoredRun> stored;
    stored.reserve(runs.Count() + 1);
    for (int index = 0; index < runs.Count(); ++index) {
        stored.push_back({runs.OffsetAt(index), numbers[runs.ValueAt(index)]});
    }
    stored.push_back({text.size + kEndOfListDistance, numbers[runs.ValueAt(runs.Count() - 1)]});
    return stored;
}

/// A style as `ReadStyle` gives back what `WriteStyle` wrote of it: the measures cut to the reader's limits, and the
/// fields that are not written at their defaults.
StoredStyle CopyStyle(const StyleRecord& style, std::int32_t embedSerial) {
    constexpr Fixed kPointSizeLimit = kMaxPointSize;
    StoredStyle stored{.embedSerial = embedSerial};
    StyleRecord& copy = stored.record;
    copy.fontIndex = static_cast<std::int16_t>(style.fontIndex);
    copy.extraUnits = style.extraUnits;
    copy.maxWidth = style.maxWidth;
    copy.ascent = style.ascent;
    copy.descent = style.descent;
    copy.leading = style.leading;
    copy.shiftUnit = style.shiftUnit;
    copy.flags = style.flags;
    copy.sheetId = style.sheetId;
    copy.textColor = style.textColor;
    copy.backColor = style.backColor;
    copy.charWidth = std::clamp(style.charWidth, -kPointSizeLimit, kPointSizeLimit);
    copy.pointSize = std::clamp(style.pointSize, 0, kPointSizeLimit);
    copy.overhang = std::clamp(style.overhang, -kMaxLength, kMaxLength);
    copy.extraTop = std::clamp(style.extraTop, -kMaxLength, kMaxLength);
    copy.extraBottom = std::clamp(style.extraBottom, -kMaxLength, kMaxLength);
    copy.spaceExtra = std::clamp(style.spaceExtra, -kPointSizeLimit, kPointSizeLimit);
    copy.charSpacing = std::clamp(style.charSpacing, -kPointSizeLimit, kPointSizeLimit);
    copy.marker = style.marker;
    copy.additionTime = style.additionTime;
    copy.deletionTime = style.deletionTime;
    copy.embedValue = style.embedValue;
    copy.embedId = style.embedId;
    copy.embedSequence = std::clamp(style.embedSequence, 0, kMaxTextSize);
    copy.attributes = style.attributes;
    copy.namedStyleIndex = style.namedStyleIndex;
    return stored;
}

/// A paragraph format as `ReadParagraph` gives back what `WriteParagraph` wrote of it.
ParRecord CopyParagraph(const ParRecord& paragraph) {
    const auto length = [](std::int32_t value) { return std::clamp(value, -kMaxLength, kMaxLength); };
    ParRecord copy;
    copy.alignment = static_cast<Alignment>(static_cast<std::int16_t>(paragraph.alignment));
    copy.direction = paragraph.direction;
    copy.sheetId = paragraph.sheetId;
    copy.leftIndent = length(paragraph.leftIndent);
    copy.rightIndent = length(paragraph.rightIndent);
    copy.firstIndent = length(paragraph.firstIndent);
    copy.lineSpacing = std::clamp(paragraph.lineSpacing, 0, kMaxLineSpacing);
    copy.extraLeading = length(paragraph.extraLeading);
    copy.atLeastHeight = length(paragraph.atLeastHeight);
    copy.minLineHeight = length(paragraph.minLineHeight);
    copy.spaceBefore = length(paragraph.spaceBefore);
    copy.spaceAfter = length(paragraph.spaceAfter);
    copy.leftAdjust = length(paragraph.leftAdjust);
    copy.rightAdjust = length(paragraph.rightAdjust);
    copy.outlineLevel = paragraph.outlineLevel;
    copy.tabs.reserve(paragraph.tabs.size());
    for (const TabStop& tab : paragraph.tabs) {
        // The kind and the owner's flags share one word on file.
        const std::uint32_t word = static_cast<std::uint32_t>(tab.kind) | tab.flags;
        copy.tabs.push_back({.kind = static_cast<TabKind>(word & TabStop::kKindBits),
                             .position = length(tab.position),
                             .leader = tab.leader,
                             .flags = word & ~TabStop::kKindBits,
                             .value = tab.value});
    }
    copy.defaultTabSpacing = std::clamp(paragraph.defaultTabSpacing, 0, kMaxLength);
    copy.flags = paragraph.flags;
    copy.namedStyleIndex = paragraph.namedStyleIndex;
    copy.identity = paragraph.identity;
    copy.canHide = paragraph.canHide;
    return copy;
}

} // namespace

bool RecordsCopyDirectly(const TextRecord& text) {
    const RecordPool<StyleRecord>& styles = text.records->styles;
    if (!styles.Contains(text.insertionStyle)) {
        return false;
    }
    for (const RecordIndex index : styles.Indexes()) {
        const StyleRecord& style = styles[index];
        // What the reader would refuse, or what an owner's procedure would change as it is written.
        if (IsSaved(style) && (style.extraUnits < 0 || style.sheetId < -kMaxSheetId || style.sheetId > kMaxSheetId ||
                               style.procs.prepareForFile)) {
            return false;
        }
    }
    const RecordPool<ParRecord>& paragraphs = text.records->paragraphs;
    for (const RecordIndex index : paragraphs.Indexes()) {
        const ParRecord& paragraph = paragraphs[index];
        if (IsSaved(paragraph) && (paragraph.sheetId < -kMaxSheetId || paragraph.sheetId > kMaxSheetId ||
                                   paragraph.tabs.size() > static_cast<std::size_t>(INT16_MAX))) {
            return false;
        }
    }
    return true;
}

std::vector<StoredRun> CopyStyleRuns(TextRecord& text) {
    return CopyRunList(text, text.styleRuns, {text, text.records->styles});
}

std::vector<StoredRun> CopyParRuns(TextRecord& text) {
    return CopyRunList(text, text.parRuns, {text, text.records->paragraphs});
}

CopiedStyles CopyStyles(TextRecord& text) {
    const RecordPool<StyleRecord>& pool = text.records->styles;
    const RecordNumbers numbers(text, pool);
    std::unordered_map<const EmbedRecord*, std::int32_t> serials = NumberEmbeds(text);
    CopiedStyles copied{.insertionStyle = numbers[text.insertionStyle]};
    copied.styles.reserve(numbers.Saved().size());
    for (const RecordIndex index : numbers.Saved()) {
        copied.styles.push_back(CopyStyle(pool[index], serials[pool[index].embed.get()]));
    }
    return copied;
}

std::optional<std::vector<ParRecord>> CopyParagraphs(TextRecord& text) {
    const RecordPool<ParRecord>& pool = text.records->paragraphs;
    const RecordNumbers numbers(text, pool);
    if (numbers.Count() == 0) {
        return std::nullopt; // nothing written, so nothing read
    }
    std::vector<ParRecord> copied;
    copied.reserve(numbers.Saved().size());
    for (const RecordIndex index : numbers.Saved()) {
        copied.push_back(CopyParagraph(pool[index]));
    }
    return copied;
}

void TakeStyles(TextRecord& text, CopiedStyles copied) {
    PendingLoad& pending = Pending(text);
    pending.insertionStyle = copied.insertionStyle;
    pending.styles = std::move(copied.styles);
    IndexStylesBySerial(pending);
}

} // namespace textengine::codec
