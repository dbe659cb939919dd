#include "textengine/objects/Picture.h"

#include <algorithm>
#include <numeric>

#include "textengine/device/Canvas.h"
#include "textengine/file/KeyCodecs.h"

namespace textengine {
namespace {

// Files give the bytes that the parts take. They are only written: a reader trusts none of them.
constexpr std::int32_t kHeaderBytes = 8;
constexpr std::int32_t kItemHeaderBytes = 28;
constexpr std::int32_t kPointBytes = 8;

enum class ItemData { None, Polygon, Number, Color, NumberAndBytes, Bytes };

/// The low byte of an item's flags that has a frame drawn with the pen size set before it; others take a fine line.
constexpr std::uint16_t kFrameByteMask = 0xFF;
constexpr std::uint16_t kFrameWithPenSize = 1;

bool FramesWithPenSize(const PictureItem& item) {
    return (item.flags.ToBits() & kFrameByteMask) == kFrameWithPenSize;
}

ItemData DataOf(const PictureItem& item) {
    switch (item.hasData ? item.kind : PictureItemKind::BeginGroup) {
    case PictureItemKind::BeginGroup:
    case PictureItemKind::EndGroup:
        return ItemData::None;
    case PictureItemKind::Polygon:
        return ItemData::Polygon;
    case PictureItemKind::Pattern:
    case PictureItemKind::PenSize:
        return ItemData::Number;
    case PictureItemKind::PenColor:
    case PictureItemKind::FillColor:
    case PictureItemKind::BackColor:
        return ItemData::Color;
    case PictureItemKind::Text:
        return ItemData::NumberAndBytes;
    default:
        return ItemData::Bytes;
    }
}

std::int32_t SizeOf(const Polygon& polygon) {
    return kHeaderBytes + kPointBytes * static_cast<std::int32_t>(polygon.points.size());
}

std::int32_t SizeOf(const PictureItem& item) {
    const auto bytes = static_cast<std::int32_t>(item.bytes.size());
    const std::array<std::int32_t, 6> sizes{
        0,    SizeOf(item.polygon), sizeof(std::int32_t), sizeof(Color), bytes + std::int32_t{sizeof(std::int16_t)},
        bytes};
    return kItemHeaderBytes + sizes[static_cast<std::size_t>(DataOf(item))];
}

void WritePoints(PackedWriter& out, const Polygon& polygon) {
    out.WriteShorts({polygon.width, polygon.height, polygon.value, static_cast<std::int32_t>(polygon.points.size())});
    for (const Point point : polygon.points) {
        out.WritePoint(point);
    }
}

Polygon ReadPoints(PackedReader& in) {
    return {in.ReadShort(), in.ReadShort(), in.ReadShort(),
            codec::ReadList(in, in.ReadShort(), [&] { return in.ReadPoint(); })};
}

void WriteItem(PackedWriter& out, const PictureItem& item) {
    out.WriteShorts({static_cast<std::int32_t>(item.kind), item.flags.ToBits()});
    out.WriteLongs({item.value, SizeOf(item)});
    out.WriteRect(item.rect);
    switch (DataOf(item)) {
    case ItemData::None:
        return;
    case ItemData::Polygon:
        return WritePoints(out, item.polygon);
    case ItemData::Number:
        return out.WriteLong(item.number);
    case ItemData::Color:
        return out.WriteColor(item.color);
    case ItemData::NumberAndBytes:
        out.WriteShort(item.number);
        [[fallthrough]];
    case ItemData::Bytes:
        return out.WriteDataBlock(item.bytes);
    }
}

PictureItem ReadItem(PackedReader& in) {
    using codec::ReadLength;
    PictureItem item;
    item.kind = static_cast<PictureItemKind>(in.ReadShort());
    item.flags = Flags<PictureItemFlag>::FromBits(static_cast<std::uint16_t>(in.ReadShort()));
    item.value = in.ReadPackedNumber();
    item.hasData = in.ReadWithin(kItemHeaderBytes, INT32_MAX) > kItemHeaderBytes;
    item.rect = {ReadLength(in), ReadLength(in), ReadLength(in), ReadLength(in)};
    const ItemData data = DataOf(item);
    if (data == ItemData::Polygon) {
        item.polygon = ReadPoints(in);
    } else if (data == ItemData::Color) {
        item.color = in.ReadColor();
    } else if (data == ItemData::Number || data == ItemData::NumberAndBytes) {
        item.number = in.ReadPackedNumber();
    }
    if (data == ItemData::Bytes || data == ItemData::NumberAndBytes) {
        const ByteSpan bytes = in.ReadDataBlock();
        item.bytes.assign(bytes.begin(), bytes.end());
    }
    return item;
}

/// The two edges of an item along one axis.
std::pair<int, int> PlaceEdges(int start, int end, int natural, int targetStart, int targetEnd, bool scaled,
                               bool fixedStart) {
    const auto place = [&](int edge, bool scale) {
        const std::int64_t scaledEdge = std::int64_t{edge} * (targetEnd - targetStart) / std::max(natural, 1);
        return targetStart +
               (scale ? static_cast<int>(std::clamp<std::int64_t>(scaledEdge, -codec::kMaxLength, codec::kMaxLength))
                      : edge);
    };
    return {place(start, scaled && !fixedStart), place(end, scaled)};
}

} // namespace

Rect PlacePictureItem(const Picture& picture, const PictureItem& item, const Rect& target) {
    using enum PictureItemFlag;
    const auto [left, right] = PlaceEdges(item.rect.left, item.rect.right, picture.width, target.left, target.right,
                                          !item.flags.Has(FixedHorizontally), item.flags.Has(FixedStart));
    const auto [top, bottom] = PlaceEdges(item.rect.top, item.rect.bottom, picture.height, target.top, target.bottom,
                                          !item.flags.Has(FixedVertically), item.flags.Has(FixedStart));
    return {item.flags.Has(AtTop) ? target.top : top, item.flags.Has(AtLeft) ? target.left : left,
            item.flags.Has(AtBottom) ? target.bottom : bottom, item.flags.Has(AtRight) ? target.right : right};
}

void DrawPicture(Canvas& canvas, const Picture& picture, const Rect& target) {
    int penSize = 1;
    for (const PictureItem& item : picture.items) {
        if (item.kind == PictureItemKind::PenSize) {
            penSize = std::clamp(item.number, 1, codec::kMaxLength);
        } else if (item.kind <= PictureItemKind::LastFrame) {
            FramePictureRect(canvas, PlacePictureItem(picture, item, target), FramesWithPenSize(item) ? penSize : 1);
        }
    }
}

void FramePictureRect(Canvas& canvas, const Rect& rect, int penSize) {
    const auto [top, left, bottom, right] = rect;
    for (const Rect& side : {Rect{top, left, top + penSize, right}, Rect{bottom - penSize, left, bottom, right},
                             Rect{top, left, bottom, left + penSize}, Rect{top, right - penSize, bottom, right}}) {
        canvas.FillRect(ToFineRect(side), kBlack);
    }
}

void WritePicture(PackedWriter& out, const Picture* picture) {
    if (!picture) {
        return out.WriteLong(0);
    }
    const auto addSize = [](std::int32_t size, const PictureItem& item) { return size + SizeOf(item); };
    out.WriteLong(std::accumulate(picture->items.begin(), picture->items.end(), kHeaderBytes, addSize));
    out.WriteShorts(
        {picture->width, picture->height, picture->value, static_cast<std::int32_t>(picture->items.size())});
    for (const PictureItem& item : picture->items) {
        WriteItem(out, item);
    }
}

std::shared_ptr<const Picture> ReadPicture(PackedReader& in) {
    if (in.ReadPackedNumber() == 0) {
        return nullptr;
    }
    return std::make_shared<Picture>(Picture{in.ReadShort(), in.ReadShort(), in.ReadShort(),
                                             codec::ReadList(in, in.ReadShort(), [&] { return ReadItem(in); })});
}

void WritePolygon(PackedWriter& out, const Picture* picture) {
    if (!picture || picture->items.empty()) {
        return out.WriteLong(0);
    }
    out.WriteLong(SizeOf(picture->items.front().polygon));
    WritePoints(out, picture->items.front().polygon);
}

std::shared_ptr<const Picture> ReadPolygon(PackedReader& in) {
    if (in.ReadPackedNumber() == 0) {
        return nullptr;
    }
    const PictureItem item{.kind = PictureItemKind::Polygon, .hasData = true, .polygon = ReadPoints(in)};
    return std::make_shared<Picture>(Picture{item.polygon.width, item.polygon.height, item.polygon.value, {item}});
}

} // namespace textengine
