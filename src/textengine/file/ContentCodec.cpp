#include <algorithm>
#include <charconv>

#include "textengine/TextRecord.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/file/Encoding.h"
#include "textengine/file/FileKeys.h"
#include "textengine/file/KeyCodecs.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Blocks.h"

namespace textengine::codec {
namespace {

/// Tells a reader that keeps lines with its blocks to build them anew.
constexpr std::int32_t kBlockNeedsLines = 0x4081;
/// What follows a block's two offsets and its flags: further words, its bounds and its first line.
constexpr int kBlockDetails = 18;

OffsetRange ReadRange(PackedReader& in) {
    const Offset begin = in.ReadWithin(0, kMaxTextSize);
    return {begin, in.ReadWithin(begin, kMaxTextSize)};
}

/// The first characters of a file take the place of the text's own.
void BeginCharacters(TextRecord& text) {
    if (!std::exchange(Pending(text).charactersReplaced, true)) {
        DeleteRange(text, {0, text.size});
    }
}

bool IsWide(const TextRecord& text, ByteSpan start) {
    return HasByteOrderMark(start) || text.attributes2.Has(TextAttribute2::UnicodeFile | TextAttribute2::UnicodeSource);
}

void AppendBlock(TextRecord& text, Offset offset, Offset length, TextBlock block) {
    BeginCharacters(text);
    if (offset != text.size || length > kMaxTextSize - text.size) {
        Fail(ErrorCode::BadFile);
    }
    if (length == 0) {
        return;
    }
    if (text.size == 0) {
        text.blocks.Erase(0);
    }
    text.blocks.Insert(text.blocks.Count(), offset, std::move(block));
    text.size += length;
    ++text.contentEdits;
    MarkLinesChanged(text, offset, length);
}

/// A range beyond the text ends the list.
std::int32_t WriteHotRanges(const TextRecord& text, PackedWriter& out, HotRangeList list) {
    list.push_back({.range = {text.size + kEndOfListDistance, text.size + kEndOfListDistance}});
    for (const HotRange& hot : list) {
        out.WriteLongs({hot.range.begin, hot.range.end});
        out.WriteShorts({hot.currentStyle, hot.stateStyles[0], hot.stateStyles[1], hot.stateStyles[2]});
        out.WriteLong(static_cast<std::int32_t>(hot.name.size()));
        out.WriteDataBlock(BytesFromUnits(hot.name));
    }
    return static_cast<std::int32_t>(list.size());
}

HotRangeList ReadHotRanges(PackedReader& in, std::int32_t count, const HotRangeProc& procedure) {
    return ReadList(in, count, [&] {
        HotRange hot{.range = ReadRange(in),
                     .procedure = procedure,
                     .currentStyle = in.ReadShort(),
                     .stateStyles = {in.ReadShort(), in.ReadShort(), in.ReadShort()}};
        if (const std::int32_t length = in.ReadWithin(0, kMaxTextSize); length > 0) {
            hot.name = UnitsFromBytes(in.ReadDataBlock()).substr(0, length);
        }
        return hot;
    });
}

} // namespace

std::int32_t WriteTextBlocks(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    for (int block = 0; block < text.blocks.Count(); ++block) {
        const OffsetRange range = GetBlockRange(text, block);
        out.WriteLongs({range.begin, range.end});
        out.WriteShort(kBlockNeedsLines);
        for (const auto& [shorts, longs] : {std::pair{0, 1}, {1, 1}, {1, 5}, {4, 6}}) {
            WriteZeros(out, shorts, longs);
        }
    }
    return text.blocks.Count();
}

void ReadTextBlocks(TextRecord& text, PackedReader& in, std::int32_t count) {
    Offset size = 0;
    ReadList(in, count, [&] {
        const OffsetRange range = ReadRange(in);
        if (std::exchange(size, range.end) != range.begin) {
            Fail(ErrorCode::BadFile);
        }
        in.SkipNumbers(1 + kBlockDetails + (text.dataVersion >= version::kBlockTrailer ? 1 : 0));
        return range;
    });
    Pending(text).announcedSize = size;
}

std::int32_t WriteCharacters(TextRecord& text, PackedWriter& out, Offset blockBegin) {
    out.WriteUnicodeBlock(GetBlockText(text, FindTextBlock(text, blockBegin)));
    return blockBegin;
}

void ReadCharacters(TextRecord& text, PackedReader& in, Offset blockBegin) {
    const ByteSpan bytes = in.ReadDataBlock();
    const bool wide = IsWide(text, bytes);
    // Single bytes get their code page when the load ends, unless a key handler has translated them by then.
    TextBlock block{.characters = wide ? UnitsFromBytes(bytes) : WidenBytes(bytes, kPlatformBits)};
    if (wide) {
        NormalizeUnicodeBuffer(block.characters);
    } else {
        block.source = BlockSource{.wide = false};
    }
    const auto length = static_cast<Offset>(block.characters.size());
    AppendBlock(text, blockBegin, length, std::move(block));
}

void AddBlockOnFile(TextRecord& text, Offset offset, FilePosition payload, std::int32_t length) {
    constexpr std::int32_t kLongestStart = 12; // the tag, eight digits, the comma and a byte-order mark
    if (text.fileFilter.Has(FileFilter::Characters)) {
        return;
    }
    std::vector<std::uint8_t> start(std::min(length, kLongestStart));
    FailIfError(text.file->source->Read(payload, start));
    const auto comma = std::ranges::find(start, ',');
    if (comma == start.end() || start.front() != packed::kData) {
        Fail(ErrorCode::BadFile);
    }
    const std::string digits(start.begin() + 1, comma);
    const ByteSpan first(comma + 1, start.end());
    const auto skipped = static_cast<std::int32_t>(start.size() - first.size());
    BlockSource source{.position = payload + skipped, .byteCount = -1, .wide = IsWide(text, first)};
    std::from_chars(digits.data(), digits.data() + digits.size(), source.byteCount, 16);
    if (source.byteCount < 0 || source.byteCount > length - skipped) {
        Fail(ErrorCode::BadFile);
    }
    const Offset units = source.wide ? source.byteCount / 2 - (HasByteOrderMark(first) ? 1 : 0) : source.byteCount;
    AppendBlock(text, offset, std::max(units, 0), {.loaded = false, .source = source});
}

std::vector<StoredRun> ReadRunList(PackedReader& in, std::int32_t count) {
    Offset previous = 0;
    return ReadList(in, count, [&] {
        previous = in.ReadWithin(previous, kMaxTextSize);
        return StoredRun{previous, ReadUnsigned(in)};
    });
}

std::int32_t WriteOffsetMarks(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    for (int index = 0; index < text.offsetMarks.Count(); ++index) {
        out.WriteLong(text.offsetMarks.OffsetAt(index));
        out.WriteShort(text.offsetMarks.ValueAt(index));
    }
    return text.offsetMarks.Count();
}

void ReadOffsetMarks(TextRecord& text, PackedReader& in, std::int32_t count) {
    if (text.dataVersion >= version::kOffsetMarks) {
        Pending(text).offsetMarks = ReadRunList(in, count);
    }
}

std::int32_t WriteCopiedRanges(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    for (const OffsetRange range : text.copiedRanges) {
        out.WriteLongs({range.begin, range.end});
    }
    return static_cast<std::int32_t>(text.copiedRanges.size());
}

void ReadCopiedRanges(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).copiedRanges = ReadList(in, count, [&] { return ReadRange(in); });
}

std::int32_t WriteSourceRanges(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    return WriteHotRanges(text, out, text.sourceRanges);
}

std::int32_t WriteTargetRanges(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    return WriteHotRanges(text, out, text.targetRanges);
}

void ReadSourceRanges(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).sourceRanges = ReadHotRanges(in, count, DefaultSourceProc);
}

void ReadTargetRanges(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).targetRanges = ReadHotRanges(in, count, nullptr);
}

} // namespace textengine::codec

namespace textengine::codec {

bool ContentCopiesDirectly(const TextRecord& text) {
    if (text.size > kMaxTextSize - kEndOfListDistance) {
        return false;
    }
    // The reader takes each range, and each mark after the one before, within the text's limits.
    const bool rangesFit = std::ranges::all_of(text.copiedRanges, [](OffsetRange range) {
        return range.begin >= 0 && range.begin <= range.end && range.end <= kMaxTextSize;
    });
    Offset previous = 0;
    for (int index = 0; index < text.offsetMarks.Count(); ++index) {
        const Offset offset = text.offsetMarks.OffsetAt(index);
        if (offset < previous || offset > kMaxTextSize) {
            return false;
        }
        previous = offset;
    }
    return rangesFit;
}

std::optional<std::vector<StoredRun>> CopyOffsetMarks(const TextRecord& text) {
    if (text.offsetMarks.Count() == 0) {
        return std::nullopt;
    }
    std::vector<StoredRun> marks;
    marks.reserve(text.offsetMarks.Count());
    for (int index = 0; index < text.offsetMarks.Count(); ++index) {
        // Written as a 16-bit field, a negative value reads back unsigned.
        const std::int32_t value = text.offsetMarks.ValueAt(index);
        marks.push_back({text.offsetMarks.OffsetAt(index), value < 0 ? static_cast<std::uint16_t>(value) : value});
    }
    return marks;
}

std::optional<RangeList> CopyCopiedRanges(const TextRecord& text) {
    return text.copiedRanges.empty() ? std::nullopt : std::optional(text.copiedRanges);
}

} // namespace textengine::codec
