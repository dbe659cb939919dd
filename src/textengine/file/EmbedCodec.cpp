#include <algorithm>

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/file/Encoding.h"
#include "textengine/file/KeyCodecs.h"
#include "textengine/objects/Embeds.h"
#include "textengine/objects/ObjectStyle.h"
#include "textengine/objects/Picture.h"

namespace textengine::codec {
namespace {

constexpr int kRecordVersion = 13;
constexpr std::uint32_t kKindBits = 0xFFFF;
constexpr std::size_t kBorderWords = 8;

/// The widths in bytes of the numbers at the start of an object's parameters, which some kinds write once more.
constexpr std::array kPictureMeasures{2, 2, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2};
constexpr std::array kExternalValues{4, 2, 2};
constexpr std::array kDateValues{2, 2, 2, 2, 4};

bool IsBetween(EmbedKind kind, EmbedKind first, EmbedKind last) {
    return kind >= first && kind <= last;
}

std::span<const int> RepeatedParameters(EmbedKind kind, int recordVersion) {
    constexpr auto kLastPictureKind = EmbedKind{22};
    constexpr std::array<std::size_t, 6> kMeasuresByVersion{0, 0, 0, 8, 13, kPictureMeasures.size()};
    if (kind == EmbedKind::Bitmap || IsBetween(kind, EmbedKind::MacPicture, EmbedKind::Picture) ||
        IsBetween(kind, EmbedKind::Image, kLastPictureKind)) {
        return std::span(kPictureMeasures).first(kMeasuresByVersion[std::clamp(recordVersion, 0, 5)]);
    }
    if (IsBetween(kind, EmbedKind::FirstInlineExternal, EmbedKind::SecondInlineExternal)) {
        return kExternalValues;
    }
    return kind == EmbedKind::Date ? std::span<const int>(kDateValues) : std::span<const int>();
}

bool HasTwoBlocks(EmbedKind kind) {
    return IsBetween(kind, EmbedKind::String, EmbedKind::DynamicString) ||
           IsBetween(kind, EmbedKind::Image, EmbedKind::QuickDrawImage) ||
           IsBetween(kind, EmbedKind::FieldString, EmbedKind::FieldName) || kind == EmbedKind::List;
}

void WriteParameters(PackedWriter& out, const EmbedRecord& embed) {
    ByteSpan rest = embed.parameters;
    for (const int width : RepeatedParameters(embed.kind, kRecordVersion)) {
        if (width == sizeof(std::int16_t)) {
            out.WriteShort(GetLittleEndian(rest.first(width)));
        } else {
            out.WriteLong(GetLittleEndian(rest.first(width)));
        }
        rest = rest.subspan(width);
    }
}

void ReadParameters(PackedReader& in, EmbedRecord& embed, int recordVersion) {
    std::span<std::uint8_t> rest = embed.parameters;
    for (const int width : RepeatedParameters(embed.kind, recordVersion)) {
        PutLittleEndian(rest.first(width), in.ReadPackedNumber());
        rest = rest.subspan(width);
    }
}

void WriteCountedBlock(PackedWriter& out, const ByteRef& bytes) {
    out.WriteLong(static_cast<std::int32_t>(GetMemoryCount(bytes)));
    out.WriteDataBlock(bytes.Records());
}

ByteRef ReadCountedBlock(PackedReader& in) {
    return in.ReadPackedNumber() != 0 ? ByteRef(in.ReadDataBlock()) : ByteRef();
}

/// Data with a secondary block: each block after its length, the second left out when that is 0.
void WriteDataWithBlock(PackedWriter& out, const EmbedRecord& embed) {
    WriteCountedBlock(out, embed.data);
    WriteCountedBlock(out, embed.secondData);
}

void ReadDataWithBlock(PackedReader& in, EmbedRecord& embed) {
    embed.data = ReadCountedBlock(in);
    embed.secondData = ReadCountedBlock(in);
}

void WriteData(PackedWriter& out, const EmbedRecord& embed) {
    WriteParameters(out, embed);
    if (embed.kind == EmbedKind::Bitmap) {
        WriteDataWithBlock(out, embed);
    } else if (embed.kind == EmbedKind::Polygon) {
        WritePolygon(out, embed.picture.get());
    } else if (embed.kind == EmbedKind::Picture) {
        WritePicture(out, embed.picture.get());
    } else if (embed.kind == EmbedKind::Value) {
        out.WriteLong(GetLittleEndian(embed.data.Records()));
    } else if (embed.kind == EmbedKind::MacPicture || embed.kind == EmbedKind::Metafile) {
        out.WriteDataBlock(embed.data.Records());
    } else if (HasTwoBlocks(embed.kind)) {
        out.WriteDataBlock(embed.data.Records());
        out.WriteDataBlock(embed.secondData.Records());
    }
}

void ReadData(PackedReader& in, EmbedRecord& embed, int recordVersion, bool hasSecondData) {
    ReadParameters(in, embed, recordVersion);
    if (embed.kind == EmbedKind::Bitmap) {
        ReadDataWithBlock(in, embed);
    } else if (embed.kind == EmbedKind::Polygon) {
        embed.picture = ReadPolygon(in);
    } else if (embed.kind == EmbedKind::Picture) {
        embed.picture = ReadPicture(in);
    } else if (embed.kind == EmbedKind::Value) {
        embed.data = ByteRef(sizeof(std::int32_t));
        PutLittleEndian(embed.data.Records(), in.ReadPackedNumber());
    } else if (embed.kind == EmbedKind::MacPicture || embed.kind == EmbedKind::Metafile || HasTwoBlocks(embed.kind)) {
        embed.data = ByteRef(in.ReadDataBlock());
        if (hasSecondData && HasTwoBlocks(embed.kind)) {
            embed.secondData = ByteRef(in.ReadDataBlock());
        }
    }
}

void WriteBorder(PackedWriter& out, const EmbedBorder& border) {
    const std::array<char16_t, kBorderWords> words{static_cast<char16_t>(border.type),
                                                   static_cast<char16_t>(border.kind),
                                                   static_cast<char16_t>(border.width),
                                                   0,
                                                   border.color.red,
                                                   border.color.green,
                                                   border.color.blue,
                                                   border.color.extra};
    out.WriteDataBlock(BytesFromUnits({words.data(), words.size()}));
}

EmbedBorder ReadBorder(PackedReader& in) {
    std::u16string words = UnitsFromBytes(in.ReadDataBlock());
    words.resize(kBorderWords);
    return {BorderType{words[0]}, BorderKind{words[1]}, static_cast<std::int16_t>(words[2]),
            Color{words[4], words[5], words[6], words[7]}};
}

void ReadParameterBytes(const TextRecord& text, PackedReader& in, EmbedRecord& embed) {
    const ByteSpan stored = in.ReadDataBlock();
    std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
    if (IsTextKind(embed.kind) && !text.attributes2.Has(TextAttribute2::UnicodeFile)) {
        bytes = BytesFromUnits(WidenBytes(stored, GetTextPlatform(text)));
    }
    bytes.resize(embed.parameters.size());
    std::ranges::copy(bytes, embed.parameters.begin());
}

void LinkToStyles(TextRecord& text, const EmbedRef& embed, std::int32_t serial) {
    PendingLoad& pending = Pending(text);
    EmbedCall call{.verb = EmbedVerb::Linked, .text = &text};
    const auto [first, last] = pending.stylesBySerial.equal_range(serial);
    for (auto entry = first; entry != last; ++entry, ++call.linkedBefore) {
        StyleRecord& style = pending.styles->at(entry->second).record;
        style.embed = embed;
        embed->handlerValue = style.embedValue;
        call.style = &style;
        CallEmbedHandler(*embed, call);
    }
    pending.stylesBySerial.erase(serial);
}

} // namespace

void WriteEmbed(TextRecord& text, PackedWriter& out, EmbedRecord& embed, std::int32_t serial) {
    const bool hasData = GetMemoryCount(embed.data) > 0 || embed.picture;
    out.WriteLongs({serial, kRecordVersion,
                    static_cast<std::int32_t>(embed.flags.ToBits() | static_cast<std::uint32_t>(embed.kind)), embed.width,
                    embed.height, embed.descent, embed.value, embed.kindValue, embed.id, hasData,
                    GetMemoryCount(embed.secondData) > 0});
    out.WriteShorts({embed.insets.top, embed.insets.bottom, embed.insets.left, embed.insets.right});
    out.WriteDataBlock(embed.parameters);
    WriteBorder(out, embed.border);
    if (hasData) {
        WriteData(out, embed);
    }
    const ByteRef extraData(0);
    if (CallEmbedHandler(embed, {.verb = EmbedVerb::Write, .text = &text, .extraData = extraData}) != 0) {
        out.WriteDataBlock(extraData.Records());
    }
}

void ReadEmbed(TextRecord& text, PackedReader& in, std::int32_t /*value*/) {
    const std::int32_t serial = in.ReadPackedNumber();
    const int recordVersion = text.dataVersion >= version::kBorders ? in.ReadPackedNumber() : 1;
    const auto kindWord = static_cast<std::uint32_t>(in.ReadPackedNumber());
    const EmbedRef embed = NewEmbedRef({});
    embed->kind = static_cast<EmbedKind>(kindWord & kKindBits);
    embed->flags = EmbedFlags::FromBits(kindWord & ~kKindBits);
    for (std::int32_t* length : {&embed->width, &embed->height, &embed->descent}) {
        *length = ReadLength(in);
    }
    for (std::int32_t* value : {&embed->value, &embed->kindValue, &embed->id}) {
        *value = in.ReadPackedNumber();
    }
    const bool hasData = in.ReadPackedNumber() != 0;
    const bool hasSecondData = text.dataVersion >= version::kUnicode && in.ReadPackedNumber() != 0;
    embed->insets = {in.ReadShort(), in.ReadShort(), in.ReadShort(), in.ReadShort()};
    ReadParameterBytes(text, in, *embed);
    if (text.dataVersion >= version::kBorders) {
        embed->border = ReadBorder(in);
    }
    if (hasData) {
        ReadData(in, *embed, recordVersion, hasSecondData);
    }
    const ByteRef extraData(in.ReadDataBlock());

    embed->handler = text.globals.embedHandler;
    embed->handlerValue = text.globals.embedHandlerValue;
    CallEmbedHandler(*embed, {.verb = EmbedVerb::Read, .text = &text, .extraData = extraData});
    const EmbedRef previous = std::exchange(Pending(text).lastEmbed, embed);
    if (serial != kLinkedRecord) {
        LinkToStyles(text, embed, serial);
    } else if (previous) {
        previous->linked = embed;
    }
    if (text.globals.embedRead) {
        text.globals.embedRead(text, *embed);
    }
}

} // namespace textengine::codec
