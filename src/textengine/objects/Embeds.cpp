#include "textengine/objects/Embeds.h"

#include <algorithm>

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/Insert.h"
#include "textengine/file/Encoding.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Records.h"
#include "textengine/objects/ObjectStyle.h"
#include "textengine/objects/Picture.h"
#include "textengine/selection/Selection.h"
#include "textengine/view/Coordinates.h"

namespace textengine {
namespace {

constexpr std::int32_t kDefaultCornerSize = 16;
constexpr std::int32_t kDefaultMetafileSize = 32;

/// Tells the handler when the last holder lets go of the record.
struct HeldEmbed {
    EmbedRecord record;

    ~HeldEmbed() {
        CallEmbedHandler(record, {.verb = EmbedVerb::Dispose});
        // One by one, as a file may make a chain of any length.
        for (EmbedRef next = std::move(record.linked); next.use_count() == 1;) {
            next = std::exchange(next->linked, nullptr);
        }
    }
};

std::int32_t ShortAt(const ByteRef& data, std::size_t position) {
    return GetLittleEndian(data.Slice(position, sizeof(std::int16_t)));
}

/// The size of an object, from its data where that tells it.
Rect NaturalBounds(const EmbedSource& source) {
    constexpr std::size_t kBitmapWidthAt = 28;
    constexpr std::size_t kBitmapHeightAt = 30;
    const ByteRef& data = source.data;
    if (source.picture) {
        return {0, 0, source.picture->height, source.picture->width};
    }
    if (source.kind == EmbedKind::Bitmap) {
        return {0, 0, ShortAt(data, kBitmapHeightAt), ShortAt(data, kBitmapWidthAt)};
    }
    if (source.kind == EmbedKind::MacPicture || source.kind == EmbedKind::QuickDrawImage) {
        return {ShortAt(data, 2), ShortAt(data, 4), ShortAt(data, 6), ShortAt(data, 8)};
    }
    if (source.kind == EmbedKind::Metafile && IsEmptyRect(source.bounds)) {
        return {0, 0, kDefaultMetafileSize, kDefaultMetafileSize};
    }
    return source.bounds;
}

void SetSize(EmbedRecord& embed, const Rect& bounds, Fixed descent) {
    embed.width = bounds.Width();
    embed.height = bounds.Height();
    const double amount = static_cast<double>(descent) / kFixedOne;
    embed.descent = RoundCoordinate(descent < 0 ? -amount : amount * embed.height / 100);
    embed.insets = {1, 1, 1, 1};
}

void StoreRectInParameters(EmbedRecord& embed, const Rect& rect) {
    std::span<std::uint8_t> rest = embed.parameters;
    for (const std::int32_t edge : {rect.top, rect.left, rect.bottom, rect.right}) {
        PutLittleEndian(rest.first(sizeof edge), edge);
        rest = rest.subspan(sizeof edge);
    }
}

bool AreIdentical(const EmbedRecord& a, const EmbedRecord& b) {
    return a.kind == b.kind && a.id == b.id && a.kindValue == b.kindValue && a.parameters == b.parameters &&
           (IsTextKind(a.kind) || (a.width == b.width && a.height == b.height)) && EqualMemory(a.data, b.data);
}

EmbedRef FindInStyles(const TextRecord& text, auto matches) {
    const RecordPool<StyleRecord>& pool = text.records->styles;
    for (const RecordIndex index : pool.Indexes()) {
        if (pool[index].embed && pool.UseCount(index) > 0 && matches(pool[index])) {
            return pool[index].embed;
        }
    }
    return nullptr;
}

void CollectEmbeds(const TextRecord& text, OffsetRange range, std::vector<FoundEmbed>& found) {
    for (const StyleRun& run : GetRunsInRange(text, RunKind::Style, range)) {
        if (const EmbedRef& embed = GetStyleRecord(text, run.record).embed; embed && !run.range.IsEmpty()) {
            found.push_back({embed, LocateStyleRun(text, run.range.begin).range.begin});
        }
    }
}

} // namespace

EmbedRef NewEmbedRef(const EmbedSource& source) {
    const auto held = std::make_shared<HeldEmbed>();
    EmbedRecord& embed = held->record;
    const EmbedKind kind = source.kind;
    embed = {.kind = kind, .flags = source.flags, .kindValue = source.kindValue, .id = source.id};
    embed.data = kind == EmbedKind::Data || kind == EmbedKind::Bitmap ? DuplicateMemory(source.data) : source.data;
    embed.picture = source.picture;

    if (kind <= EmbedKind::RoundRectangle || kind == EmbedKind::Box) {
        StoreRectInParameters(embed, source.bounds);
    }
    if (kind == EmbedKind::RoundRectangle && embed.kindValue == 0) {
        embed.kindValue = kDefaultCornerSize;
    } else if (kind == EmbedKind::Data) {
        embed.kindValue = static_cast<std::int32_t>(GetMemoryCount(embed.data));
    } else if (kind == EmbedKind::String || kind == EmbedKind::DynamicString ||
               (kind >= EmbedKind::FirstInlineExternal && kind <= EmbedKind::LastExternal)) {
        embed.flags.Set(EmbedFlag::LineHeight);
    }
    if (const Rect bounds = NaturalBounds(source); !IsEmptyRect(bounds)) {
        SetSize(embed, bounds, source.descent);
    }
    return {held, &embed};
}

EmbedRef InsertEmbedRef(TextRecord& text, EmbedRef embed, Offset offset, const EmbedPlacement& placement,
                        DrawMode draw) {
    FlushTyping(text);
    DeleteSelection(text);
    offset = NormalizeOffset(text, offset);
    if (offset != GetSelectionStart(text)) {
        SetSelectionRange(text, offset, offset);
    }
    if (embed->flags.Has(EmbedFlag::ShareIdentical)) {
        const EmbedRef existing = FindInStyles(text, [&](const StyleRecord& style) {
            return style[StyleAttribute::AppliedSheet] == placement.appliedSheet && AreIdentical(*style.embed, *embed);
        });
        embed = existing ? existing : embed;
    }
    StyleRecord style = GetInsertionStyle(text);
    BuildEmbedStyle(text, embed, placement, style);
    ++text.changeCount;
    InsertStyled(text, kObjectCharacters, offset, FindOrAddStyle(text, std::move(style)));
    RefreshInsertionStyle(text);
    Redraw(text, draw);
    return embed;
}

void SetEmbedRange(TextRecord& text, const EmbedRef& embed, RangeOrSelection range, const EmbedPlacement& placement) {
    const OffsetRange covered = GetRangeListOrCaret(text, range).front();
    if (covered.IsEmpty()) {
        return;
    }
    if (covered.Length() > INT16_MAX) {
        Fail(ErrorCode::OutOfRange);
    }
    StyleRecord style = GetStyleRecordAt(text, covered.begin);
    BuildEmbedStyle(text, embed, placement, style);
    style.extraUnits = static_cast<std::int16_t>(covered.Length() - 1);
    style.flags.Set(StyleFlag::ObjectFromRange);
    ApplyStyleInfo(text, covered, style, StyleMask::All(), DrawMode::None);
}

StyleMask BuildEmbedStyle(TextRecord& text, const EmbedRef& embed, const EmbedPlacement& placement,
                          StyleRecord& style) {
    const bool asPicture = IsTextKind(embed->kind) && embed->flags.Has(EmbedFlag::TextAsPicture) &&
                           !embed->flags.Has(EmbedFlag::MeasureAsObject);
    embed->handler = placement.handler ? placement.handler : text.globals.embedHandler;
    embed->handlerValue = placement.handlerValue;

    ClearObjectFields(text, style);
    style.embed = embed;
    style.embedValue = placement.handlerValue;
    style.embedId = embed->id;
    style.embedSequence = ++text.records->embedSequence;
    style.extraUnits = EmbedRecord::kUnits - 1;
    style[StyleAttribute::AppliedSheet] = static_cast<std::int16_t>(placement.appliedSheet);
    style.flags |=
        StyleFlag::Object | (asPicture ? StyleFlag::BreakAnywhere | StyleFlag::KeepTogether : StyleFlag::TracksMouse);
    style.flags.Set(StyleFlag::HasActivate, embed->flags.Has(EmbedFlag::HasActivate));
    InstallObjectProcs(style);
    CallEmbedHandler(*embed, {.verb = EmbedVerb::Inserted, .text = &text, .style = &style});
    return {StyleField::Embed,      StyleField::EmbedValue, StyleField::EmbedId, StyleField::EmbedSequence,
            StyleField::ExtraUnits, StyleField::Flags,      StyleField::Procs,   FieldOf(StyleAttribute::AppliedSheet)};
}

void SetEmbedBounds(TextRecord& text, EmbedRecord& embed, Offset offset, const std::optional<Rect>& bounds,
                    std::optional<std::int32_t> descent, DrawMode draw) {
    if (bounds) {
        embed.width = bounds->Width();
        embed.height = bounds->Height();
    }
    embed.descent = descent.value_or(embed.descent);
    // Even a size that is the record's already may be news to this text: texts share records.
    const StyleRun run = LocateStyleRun(text, NormalizeOffset(text, offset));
    if (const StyleRecord& style = GetStyleRecord(text, run.record); style.embed.get() == &embed) {
        ReplaceStyleRecord(text, run.record, style);
    }
    InvalidateTextRange(text, run.range.begin, run.range.end);
    Redraw(text, draw);
}

void SetEmbedBorder(EmbedRecord& embed, const EmbedBorder& border) {
    constexpr int kThickFactor = 4;
    constexpr int kShadowWidth = 2;
    embed.border = border;
    if (border.kind == BorderKind::Thick) {
        embed.border.width *= kThickFactor;
    }
    const auto widen = [&](BorderType side, std::int16_t& inset, int doubled) {
        if (border.type == side || border.type == BorderType::Box) {
            inset += embed.border.width +
                     (border.type == BorderType::Box && border.kind == BorderKind::Double ? doubled : 0);
        }
    };
    widen(BorderType::Top, embed.insets.top, 0);
    widen(BorderType::Left, embed.insets.left, 0);
    widen(BorderType::Bottom, embed.insets.bottom, kShadowWidth);
    widen(BorderType::Right, embed.insets.right, kShadowWidth);
}

Rect GetEmbedBox(TextRecord& text, const EmbedRecord& embed, Offset offset) {
    const Line line = GetLine(text, offset);
    return TextToDeviceRect(text, PlaceObject(embed, line, GetLinePosition(text, line, offset)));
}

std::vector<FoundEmbed> GetEmbedsInRange(TextRecord& text, RangeOrSelection range) {
    std::vector<FoundEmbed> found;
    for (const OffsetRange listed : GetRangeList(text, range)) {
        CollectEmbeds(text, listed, found);
    }
    return found;
}

FoundEmbed GetRangeParagraphData(TextRecord& text, RangeOrSelection range, int number) {
    const std::vector<FoundEmbed> found = GetEmbedsInRange(text, range);
    return number >= 1 && number <= std::ssize(found) ? found[number - 1] : FoundEmbed{};
}

int CountObjectRuns(TextRecord& text, RangeOrSelection range) {
    // A caret has no runs of its own: what it would type stands for them.
    if (!range && text.selection.pairCount == 0) {
        return GetInsertionStyle(text).embed ? 1 : 0;
    }
    return static_cast<int>(GetEmbedsInRange(text, range).size());
}

FoundEmbed FindNextEmbed(TextRecord& text, Offset from, std::int32_t match, std::int32_t mask) {
    from = NormalizeOffset(text, from);
    for (int index = text.styleRuns.Find(from); from < text.size && index < text.styleRuns.Count(); ++index) {
        const StyleRecord& style = GetStyleRecord(text, text.styleRuns.ValueAt(index));
        if (style.embed && (mask == 0 || (style.embedValue & mask) == match)) {
            style.embed->handlerValue = style.embedValue;
            return {style.embed, text.styleRuns.OffsetAt(index)};
        }
    }
    return {nullptr, text.size};
}

FoundEmbed FindEmbedAt(TextRecord& text, Point devicePoint, bool notify) {
    const StyleRun run = LocateStyleRun(text, HitTestPoint(text, devicePoint, true, false));
    const StyleRecord style = GetStyleRecord(text, run.record);
    if (!style.embed || run.range.IsEmpty() || TakesNoRoom(text, style)) {
        return {};
    }
    const Rect box = GetEmbedBox(text, *style.embed, run.range.begin);
    if (!PointInRect(devicePoint, box)) {
        return {};
    }
    if (notify) {
        CallEmbedHandler(*style.embed, {.verb = EmbedVerb::Hit,
                                        .text = &text,
                                        .style = &style,
                                        .offset = run.range.begin,
                                        .box = box,
                                        .point = devicePoint});
    }
    return {style.embed, run.range.begin};
}

EmbedRef FindEmbedBySequence(const TextRecord& text, std::int32_t sequence) {
    return FindInStyles(text, [&](const StyleRecord& style) { return style.embedSequence == sequence; });
}

EmbedRef FindEmbedById(const TextRecord& text, std::int32_t id) {
    return FindInStyles(text, [&](const StyleRecord& style) { return style.embedId == id; });
}

int GetEmbedIndex(const TextRecord& text, const StyleRecord& style) {
    std::vector<FoundEmbed> found;
    CollectEmbeds(text, {0, text.size}, found);
    const auto place = std::ranges::find(found, style.embedSequence, [&](const FoundEmbed& object) {
        return GetStyleRecordAt(text, object.offset).embedSequence;
    });
    return place == found.end() ? 0 : static_cast<int>(place - found.begin()) + 1;
}

std::int32_t CallEmbedHandler(EmbedRecord& embed, EmbedCall call) {
    call.handlerValue = embed.handlerValue;
    return (embed.handler ? embed.handler : DefaultEmbedHandler)(embed, call);
}

} // namespace textengine
