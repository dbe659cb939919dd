#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "textengine/file/FileState.h"
#include "textengine/file/PackedReader.h"
#include "textengine/file/PackedWriter.h"

/// The content of the engine's own keys. A writer returns its block's value, which its reader is given back.
/// Readers leave what they read in the text's pending load. Fields that the engine has no use for are written as
/// zeros and skipped.
namespace textengine::codec {

/// The data versions in which the layout of some key changed.
namespace version {
inline constexpr std::uint32_t kTabSpacing = 0x8;
inline constexpr std::uint32_t kTwoPointPositions = 0xA;
inline constexpr std::uint32_t kFontLanguage = 0x100;
inline constexpr std::uint32_t kCompanion = 0x10000;
inline constexpr std::uint32_t kAttributes2 = 0x1000B;
inline constexpr std::uint32_t kBorders = 0x1000C;
inline constexpr std::uint32_t kAlternateName = 0x1000E;
inline constexpr std::uint32_t kWideStyleValue = 0x1000F;
inline constexpr std::uint32_t kOwnerValues = 0x10010;
inline constexpr std::uint32_t kLastByteFontInfo = 0x10011;
inline constexpr std::uint32_t kBlockTrailer = 0x10012;
inline constexpr std::uint32_t kNamedStyles = 0x10013;
inline constexpr std::uint32_t kOffsetMarks = 0x10017;
inline constexpr std::uint32_t kUnicode = 0x20000;
inline constexpr std::uint32_t kIdentity = 0x30002;
inline constexpr std::uint32_t kCanHide = 0x30003;
} // namespace version

/// No length on a page comes near this, and sums of such lengths cannot overflow.
inline constexpr std::int32_t kMaxLength = 1 << 20;

/// On file, lists of runs and ranges end with an entry this far beyond the text.
inline constexpr Offset kEndOfListDistance = 2;

[[nodiscard]] PendingLoad& Pending(TextRecord& text);
/// An absurd measure is cut to the limits, since it is no reason to refuse a text.
std::int32_t ReadMeasure(PackedReader& in, std::int32_t lowest, std::int32_t highest);
std::int32_t ReadLength(PackedReader& in);
/// A number that was written as an unsigned 16-bit one, or wider.
std::int32_t ReadUnsigned(PackedReader& in);
void WriteZeros(PackedWriter& out, int shorts, int longs);
/// A name in a field of 64 units, ended by a zero unless `counted` says that its length comes first.
void WriteName(PackedWriter& out, std::u16string_view name);
[[nodiscard]] std::u16string NameFromField(std::u16string_view field, bool counted);

/// Reads `count` entries, and fails with `BadFile` if the payload has fewer.
template <typename ReadEntry>
auto ReadList(PackedReader& in, std::int32_t count, ReadEntry readEntry) {
    std::vector<decltype(readEntry())> entries;
    while (std::ssize(entries) != count) {
        const std::size_t position = in.Position();
        const bool hadNumber = in.HasNumber();
        entries.push_back(readEntry());
        if (count < 0 || (!hadNumber && in.Position() == position)) {
            Fail(ErrorCode::BadFile);
        }
    }
    return entries;
}

/// The objects that the text's styles show, in the order of their serial numbers, which start at 1.
[[nodiscard]] std::vector<EmbedRecord*> ListEmbeds(const TextRecord& text);

using Writer = std::int32_t(TextRecord& text, PackedWriter& out, std::int32_t value);
using Reader = void(TextRecord& text, PackedReader& in, std::int32_t value);

// SettingsCodec.cpp
Writer WriteSettings, WriteDocInfo, WriteGlobals, WriteSelection, WriteVisibleArea, WritePageArea, WriteExclusionArea;
Reader ReadSettings, ReadDocInfo, ReadGlobals, ReadSelection, ReadPageArea, ReadExclusionArea;

// ContentCodec.cpp
Writer WriteTextBlocks, WriteCharacters, WriteOffsetMarks, WriteCopiedRanges, WriteSourceRanges, WriteTargetRanges;
Reader ReadTextBlocks, ReadCharacters, ReadOffsetMarks, ReadCopiedRanges, ReadSourceRanges, ReadTargetRanges;
/// Adds a block whose characters stay in the file, given the place and the length of their key's payload.
void AddBlockOnFile(TextRecord& text, Offset offset, FilePosition payload, std::int32_t length);
[[nodiscard]] std::vector<StoredRun> ReadRunList(PackedReader& in, std::int32_t count);

// RecordCodec.cpp
Writer WriteStyleRuns, WriteParRuns, WriteStyles, WriteParagraphs, WriteFonts, WriteNamedStyles;
Reader ReadStyleRuns, ReadParRuns, ReadStyles, ReadParagraphs, ReadFonts, ReadNamedStyles;

/// A copy of a text takes what a key's writer would hand its reader straight from the text, for the keys below; each
/// gives what its reader makes of its writer's payload, and lives beside the two. The writers' conditions for
/// writing nothing hold for them too.
struct CopiedStyles {
    std::int32_t insertionStyle = 0;
    std::vector<StoredStyle> styles;
};
/// Whether every record that the text saves reads back as the copy's procedures give it, and none is refused.
[[nodiscard]] bool RecordsCopyDirectly(const TextRecord& text);
[[nodiscard]] std::vector<StoredRun> CopyStyleRuns(TextRecord& text);
[[nodiscard]] std::vector<StoredRun> CopyParRuns(TextRecord& text);
[[nodiscard]] CopiedStyles CopyStyles(TextRecord& text);
/// Nothing when the text saves no paragraph format.
[[nodiscard]] std::optional<std::vector<ParRecord>> CopyParagraphs(TextRecord& text);
/// Hands the styles to the text's pending load, as `ReadStyles` would.
void TakeStyles(TextRecord& text, CopiedStyles copied);
/// Nothing when the text has none.
[[nodiscard]] std::optional<std::vector<StoredRun>> CopyOffsetMarks(const TextRecord& text);
[[nodiscard]] std::optional<RangeList> CopyCopiedRanges(const TextRecord& text);
/// Whether the ranges that the reader checks are within its limits.
[[nodiscard]] bool ContentCopiesDirectly(const TextRecord& text);

// EmbedCodec.cpp. Only the first record of an object has a serial number.
inline constexpr std::int32_t kLinkedRecord = -1;
void WriteEmbed(TextRecord& text, PackedWriter& out, EmbedRecord& embed, std::int32_t serial);
Reader ReadEmbed;

} // namespace textengine::codec
