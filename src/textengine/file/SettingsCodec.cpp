#include <algorithm>

#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/file/Encoding.h"
#include "textengine/file/KeyCodecs.h"
#include "textengine/geometry/Geometry.h"

namespace textengine::codec {
namespace {

/// These say what a text is doing, not what it is.
constexpr TextAttributes kTransientAttributes = TextAttribute::HiliteInactive | TextAttribute::CaretShown |
                                                TextAttribute::CaretExists | TextAttribute::ForeignDevice |
                                                TextAttribute::SharedDevice | TextAttribute::SavingWithoutLines;
constexpr TextAttributes2 kTransientAttributes2 = TextAttribute2::Dragging | TextAttribute2::UndoInProgress |
                                                  TextAttribute2::SettingSelection | TextAttribute2::ApplyingSheet;
/// These are how the reader wants the file read.
constexpr TextAttributes2 kLoadOptions =
    TextAttribute2::KeepStylesOnLoad | TextAttribute2::KeepParagraphsOnLoad | TextAttribute2::KeepFontsOnLoad;

constexpr std::int32_t kResolution = ScaleWord(kPointsPerInch, kPointsPerInch);

std::int32_t Bits(auto flags) {
    return static_cast<std::int32_t>(flags.ToBits());
}

template <typename Enum>
Flags<Enum> ReadFlags(PackedReader& in) {
    return Flags<Enum>::FromBits(static_cast<typename Flags<Enum>::Bits>(in.ReadPackedNumber()));
}

std::int32_t ReadCoordinate(PackedReader& in) {
    return std::clamp(in.ReadPackedNumber(), -kUnbounded, kUnbounded);
}

Point ReadPlace(PackedReader& in) {
    return {ReadCoordinate(in), ReadCoordinate(in)};
}

/// A ratio with a zero in it is no scale.
std::int32_t ReadScale(PackedReader& in) {
    const std::int32_t scale = in.ReadPackedNumber();
    return scale >= kFixedOne && static_cast<std::int16_t>(scale) > 0 ? scale : 0;
}

void ReadAttributes(TextRecord& text, PackedReader& in) {
    const TextAttributes stored = ReadFlags<TextAttribute>(in).Without(kTransientAttributes);
    text.attributes = stored | (text.attributes & TextAttribute::SharedDevice) | TextAttribute::Loading;
    const TextAttributes2 stored2 =
        text.dataVersion >= version::kAttributes2 ? ReadFlags<TextAttribute2>(in) : TextAttributes2();
    text.attributes2 = stored2.Without(kTransientAttributes2 | kLoadOptions) | (text.attributes2 & kLoadOptions);
}

void ReadScrolling(TextRecord& text, PackedReader& in) {
    ScrollState& scroll = text.scroll;
    scroll.params = {in.ReadShort(), in.ReadShort(), in.ReadShort(), in.ReadShort()};
    scroll.granularity.h = std::min(in.ReadPackedNumber(), -1);
    scroll.granularity.v = std::min(in.ReadPackedNumber(), -1);
    in.SkipNumbers(4); // the units around the ends of the selection
    const Point position = ReadPlace(in);
    // An owner that scrolls by moving the origin keeps its own position.
    if (!text.attributes.Has(TextAttribute::ExternalScroll)) {
        scroll.position = {std::max(position.v, 0), std::max(position.h, 0)};
        scroll.offset = scroll.position;
    }
}

/// A shape's bounds come first.
std::int32_t WriteShapeRects(PackedWriter& out, const Shape& shape) {
    out.WriteRect(shape.Bounds());
    for (const Rect& rect : shape.Rects()) {
        out.WriteRect(rect);
    }
    return static_cast<std::int32_t>(shape.Rects().size()) + 1;
}

Shape ReadShapeRects(PackedReader& in, std::int32_t count) {
    std::vector<Rect> rects = ReadList(in, count, [&] {
        const Rect rect{ReadCoordinate(in), ReadCoordinate(in), ReadCoordinate(in), ReadCoordinate(in)};
        return Rect{rect.top, rect.left, std::max(rect.top, rect.bottom), std::max(rect.left, rect.right)};
    });
    return rects.size() < 2 ? Shape() : Shape(std::vector(rects.begin() + 1, rects.end()));
}

void PackGlobals(const Globals& globals, PackedWriter& out) {
    using namespace chars;
    out.WriteShorts({kParagraphBreak, kLineBreak, kTab, kSoftHyphen, kBackspace, kPageBreak, kContainerBreak,
                     kLeftArrow, kRightArrow, kUpArrow, kDownArrow, kForwardDelete, kEscape, 0});
    const SpecialCharacters& special = globals.characters;
    std::u16string records;
    for (const char16_t unit :
         {special.hyphen, special.decimalPoint, special.paragraphSymbol, special.lineBreakSymbol, special.tabSymbol,
          special.endOfTextSymbol, special.containerBreakSymbol, special.pageBreakSymbol, special.spaceSymbol,
          special.singleQuote, special.doubleQuote, special.leftSingleQuote, special.rightSingleQuote,
          special.leftDoubleQuote, special.rightDoubleQuote, special.ellipsis, special.replacement}) {
        records += {1, unit, 0, 0}; // a count and room for three characters
    }
    out.WriteDataBlock(BytesFromUnits(records));
    out.WriteColor(globals.pageColor);
    out.WriteColor(globals.backgroundColor);
}

} // namespace

std::int32_t WriteSettings(TextRecord& text, PackedWriter& out, std::int32_t subText) {
    const ScrollState& scroll = text.scroll;
    const SelectionState& selection = text.selection;
    out.WriteLongs({kDataVersion, static_cast<std::int32_t>(text.formatWord), Bits(text.attributes),
                    Bits(text.attributes2 | TextAttribute2::UnicodeFile), text.appValues[1], 0, 0, kResolution,
                    text.tabOrigin, text.docBounds.top, text.docBounds.bottom});
    out.WriteShorts({scroll.params.horizontalUnit, scroll.params.verticalUnit, scroll.params.horizontalExtra,
                     scroll.params.verticalExtra});
    out.WriteLongs({scroll.granularity.h, scroll.granularity.v, selection.anchorUnit.begin, selection.anchorUnit.end,
                    selection.movingUnit.begin, selection.movingUnit.end});
    out.WritePoint(scroll.position);
    out.WritePoint(text.device.scaling.origin);
    out.WriteLong(text.device.scaling.scale);
    out.WriteRect(text.docBounds);
    out.WriteColor(text.pageColor);
    out.WritePoint(text.device.origin);
    out.WriteLongs({text.defaultDirection, text.appValues[0], text.records->embedSequence, 0});
    out.WritePoint(text.visibleOrigin);
    out.WriteLong(selection.anchor);
    out.WriteShort(text.currentNamedStyle);
    return subText;
}

void ReadSettings(TextRecord& text, PackedReader& in, std::int32_t /*subText*/) {
    text.dataVersion = static_cast<std::uint32_t>(in.ReadPackedNumber());
    text.formatWord = static_cast<std::uint32_t>(in.ReadPackedNumber());
    ReadAttributes(text, in);
    if (text.dataVersion >= version::kOwnerValues) {
        text.appValues[1] = in.ReadPackedNumber();
        in.SkipNumbers(2);
    }
    Pending(text).resolution = in.ReadPackedNumber() >> 16;
    text.tabOrigin = ReadLength(in);
    in.SkipNumbers(2); // the top and bottom of the lines, which layout finds again
    ReadScrolling(text, in);
    text.device.scaling = {ReadPlace(in), ReadScale(in)};
    in.ReadRect();
    if (!in.HasNumber()) {
        return;
    }
    text.pageColor = in.ReadColor();
    text.device.origin = ReadPlace(in);
    text.defaultDirection = in.ReadPackedNumber() < 0 ? -1 : 1;
    text.appValues[0] = in.ReadPackedNumber();
    in.SkipNumbers(4); // the last object's number is found from the styles, and the visible area is the reader's
    Pending(text).anchor = in.ReadPackedNumber();
    in.SkipNumbers(text.dataVersion < version::kOffsetMarks ? 1 : 0);
    text.currentNamedStyle = std::max<int>(in.ReadShort(), 0);
}

std::int32_t WriteDocInfo(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    const DocInfo& info = text.docInfo;
    out.WriteLong(Bits(info.flags));
    out.WriteShort(info.scrollInset);
    out.WriteLong(info.extraSize);
    out.WritePoint({info.verticalPageGap, info.horizontalPageGap});
    WriteZeros(out, 0, 8);
    out.WriteShort(info.caretExtraWidth);
    WriteZeros(out, 0, 10);
    out.WriteShorts({info.minLinesBeforeBreak, info.minLinesAfterBreak});
    for (const auto& [shorts, longs] : {std::pair{0, 1}, {2, 5}, {5, 3}, {4, 2}, {3, 30}}) {
        WriteZeros(out, shorts, longs);
    }
    return 0;
}

void ReadDocInfo(TextRecord& text, PackedReader& in, std::int32_t /*value*/) {
    DocInfo info;
    info.flags = ReadFlags<DocFlag>(in);
    info.scrollInset = in.ReadShort();
    info.extraSize = ReadLength(in);
    info.verticalPageGap = ReadMeasure(in, 0, kMaxLength);
    info.horizontalPageGap = ReadMeasure(in, 0, kMaxLength);
    in.SkipNumbers(8);
    info.caretExtraWidth = in.ReadShort();
    in.SkipNumbers(10);
    info.minLinesBeforeBreak = in.ReadShort();
    info.minLinesAfterBreak = in.ReadShort();
    SetDocInfo(text, info, false);
}

std::int32_t WriteGlobals(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    PackGlobals(text.globals, out);
    return 0;
}

void ReadGlobals(TextRecord& text, PackedReader& in, std::int32_t /*value*/) {
    PackedWriter out;
    PackGlobals(text.globals, out);
    const std::vector<std::uint8_t> running = out.FlushFileStream();
    for (PackedReader ours(running); ours.HasNumber() || ours.HasDataBlock();) {
        const bool same = ours.HasNumber() ? ours.ReadShort() == in.ReadShort()
                                           : std::ranges::equal(ours.ReadDataBlock(), in.ReadDataBlock());
        if (!same) {
            Fail(ErrorCode::GlobalsDiffer);
        }
    }
}

std::int32_t WriteSelection(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    const int count = std::max(2 * text.selection.pairCount, 1);
    for (const SelectionPoint& point : std::span(text.selection.points).first(count)) {
        out.WriteLongs({point.offset, point.offset, point.offset});
        out.WritePoint(point.located);
        WriteZeros(out, 1, 2);
        out.WriteShort(point.flags.ToBits());
    }
    return count;
}

void ReadSelection(TextRecord& text, PackedReader& in, std::int32_t count) {
    Pending(text).selection = ReadList(in, count, [&] {
        SelectionPoint point{.offset = in.ReadPackedNumber()};
        in.SkipNumbers(2);
        point.located = ReadPlace(in);
        in.SkipNumbers(text.dataVersion < version::kTwoPointPositions ? 2 : 3);
        point.flags = ReadFlags<PointFlag>(in) & (PointFlag::Trailing | PointFlag::Box | PointFlag::ByUnits);
        return point;
    });
}

std::int32_t WriteVisibleArea(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    return WriteShapeRects(out, text.visibleArea);
}

std::int32_t WritePageArea(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    return WriteShapeRects(out, text.pageArea);
}

std::int32_t WriteExclusionArea(TextRecord& text, PackedWriter& out, std::int32_t /*value*/) {
    return WriteShapeRects(out, text.exclusionArea);
}

void ReadPageArea(TextRecord& text, PackedReader& in, std::int32_t count) {
    text.pageArea = ReadShapeRects(in, count);
}

void ReadExclusionArea(TextRecord& text, PackedReader& in, std::int32_t count) {
    text.exclusionArea = ReadShapeRects(in, count);
}

} // namespace textengine::codec
