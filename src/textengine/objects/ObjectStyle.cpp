#include "textengine/objects/ObjectStyle.h"

#include <algorithm>
#include <numeric>

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/device/Fonts.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/file/Encoding.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Line.h"
#include "textengine/model/Runs.h"
#include "textengine/objects/Embeds.h"
#include "textengine/view/Coordinates.h"

namespace textengine {
namespace {

constexpr StyleFlags kObjectFlags = StyleFlag::Object | StyleFlag::TracksMouse | StyleFlag::BreakAnywhere |
                                    StyleFlag::KeepTogether | StyleFlag::HasActivate | StyleFlag::ObjectMeasured |
                                    StyleFlag::ObjectFromRange;

std::int32_t Tell(TextRecord& text, const StyleRecord& style, EmbedCall call) {
    call.text = &text;
    call.style = &style;
    // The handler may well take the object out of the text.
    const EmbedRef embed = style.embed;
    embed->handlerValue = style.embedValue;
    return CallEmbedHandler(*embed, call);
}

std::u16string ShownString(TextRecord& text, const StyleRecord& style) {
    const EmbedRecord& embed = *style.embed;
    std::u16string string = UnitsFromBytes(embed.data ? ByteSpan(embed.data.Records()) : ByteSpan(embed.parameters));
    string.resize(std::min(string.find(u'\0'), string.size()));
    if (embed.kind == EmbedKind::DynamicString) {
        const std::int32_t shown = Tell(text, style, {.verb = EmbedVerb::ShownLength, .string = string});
        string.resize(std::clamp<std::size_t>(std::max(shown, 0), 0, string.size()));
    }
    return string;
}

StyleRecord PlainStyle(const TextRecord& text, StyleRecord style) {
    ClearObjectFields(text, style);
    return style;
}

std::int16_t ToMetric(std::int32_t length) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(length, 0, INT16_MAX));
}

void InitializeObject(TextRecord& text, StyleRecord& style, const FontRecord& font) {
    SelectStyleFont(text, style, font);
    const EmbedRecord& embed = *style.embed;
    if (!IsTextKind(embed.kind) || embed.height > 0) {
        style.ascent = ToMetric(embed.insets.top + embed.height - embed.descent);
        style.descent = ToMetric(embed.insets.bottom + embed.descent);
    }
    style.flags.Set(StyleFlag::ObjectMeasured);
}

void MeasureObject(TextRecord& text, const StyleRecord& style, const FontRecord& font,
                   std::u16string_view /*characters*/, std::span<double> advances) {
    EmbedRecord& embed = *style.embed;
    if (IsTextKind(embed.kind)) {
        std::u16string string = ShownString(text, style);
        if (!embed.flags.Has(EmbedFlag::TrailingBlanks)) {
            string.erase(string.find_last_not_of(u' ') + 1);
        }
        embed.width = RoundCoordinate(GetRunWidth(text, PlainStyle(text, style), font, string));
    }
    Tell(text, style, {.verb = EmbedVerb::Measure});
    const std::int32_t content = std::max(embed.width != 0 ? embed.width : embed.emptyWidth, embed.minimumWidth);
    const double width = std::max(content + embed.insets.left + embed.insets.right, 0);
    std::ranges::fill(advances, width / style.UnitsPerCharacter());
}

void DrawString(TextRecord& text, const RunDrawing& run, double left) {
    const std::u16string string = ShownString(text, run.style);
    RunDrawing drawing = run;
    drawing.style = PlainStyle(text, run.style);
    std::vector<double> positions(string.size() + 1, left);
    MeasureCharsProc(text, drawing.style, run.font, string, std::span(positions).subspan(1));
    std::partial_sum(positions.begin(), positions.end(), positions.begin());
    drawing.characters = string;
    drawing.positions = positions;
    DrawTextRun(text, drawing);
}

void DrawObject(TextRecord& text, RunDrawing& run) {
    const EmbedRef embed = run.style.embed;
    for (std::size_t unit = 0; unit < run.characters.size(); unit += run.style.UnitsPerCharacter()) {
        if (IsTextKind(embed->kind)) {
            DrawString(text, run, run.positions[unit] + embed->insets.left);
        } else {
            Tell(text, run.style,
                 {.verb = EmbedVerb::Draw,
                  .offset = run.record.begin + static_cast<Offset>(unit),
                  .box = OffsetRect(PlaceObject(*embed, run.line, run.positions[unit]), 0, run.offset.v),
                  .drawing = &run});
        }
    }
}

/// What is typed next to an object is ordinary text.
bool FilterObject(TextRecord& text, StyleRecord& style, Offset offset) {
    ClearObjectFields(text, style);
    if (style.procs.filter) {
        style.procs.filter(text, style, offset);
    }
    return true;
}

void DuplicateObject(TextRecord* /*source*/, TextRecord& text, RecordMessage message, StyleRecord& style) {
    if (message != RecordMessage::Copy && message != RecordMessage::Paste) {
        return;
    }
    style.embedSequence = ++text.records->embedSequence;
    if (style.embed->flags.Has(EmbedFlag::CopyRecord)) {
        const EmbedRef copy = NewEmbedRef({});
        *copy = *style.embed;
        style.embed = copy;
        Tell(text, style, {.verb = EmbedVerb::Copied});
    }
}

int ClickObject(TextRecord& text, const StyleRecord& style, const StyleClick& click) {
    const Offset runBegin = LocateStyleRun(text, click.offset).range.begin;
    const Offset offset = click.offset - (click.offset - runBegin) % style.UnitsPerCharacter();
    EmbedCall call{.offset = offset,
                   .box = GetEmbedBox(text, *style.embed, offset),
                   .point =
                       TextToDeviceRect(text, {click.point.v, click.point.h, click.point.v, click.point.h}).TopLeft(),
                   .modifiers = click.modifiers.ToBits()};
    if (click.phase != MousePhase::Down) {
        call.verb = click.phase == MousePhase::Moved ? EmbedVerb::MouseMoved : EmbedVerb::MouseUp;
    } else if (PointInRect(call.point, call.box) && !click.modifiers.Without(Modifier::Words).Any()) {
        call.verb = click.modifiers.Has(Modifier::Words) ? EmbedVerb::DoubleClick : EmbedVerb::MouseDown;
    } else {
        return 0;
    }
    return Tell(text, StyleRecord(style), call);
}

void ActivateObject(TextRecord& text, const StyleRecord& style, OffsetRange run, bool active) {
    Tell(text, style, {.verb = active ? EmbedVerb::Activate : EmbedVerb::Deactivate, .offset = run.begin});
}

} // namespace

bool IsTextKind(EmbedKind kind) {
    return kind == EmbedKind::String || kind == EmbedKind::DynamicString || kind == EmbedKind::FieldString ||
           kind == EmbedKind::FieldName;
}

void InstallObjectProcs(StyleRecord& style) {
    style.procs.initialize = InitializeObject;
    style.procs.measure = MeasureObject;
    style.procs.draw = DrawObject;
    style.procs.filter = FilterObject;
    style.procs.duplicate = DuplicateObject;
    style.procs.click = ClickObject;
    style.procs.activate = style.embed->flags.Has(EmbedFlag::HasActivate) ? ActivateObject : nullptr;
}

void ClearObjectFields(const TextRecord& text, StyleRecord& style) {
    style.embed = nullptr;
    style.extraUnits = style[StyleAttribute::AppliedSheet] = style[StyleAttribute::Picture] = 0;
    style.embedValue = style.embedId = style.embedSequence = 0;
    style.flags.Clear(kObjectFlags);
    style.procs = text.globals.defaultStyle.procs;
}

Rect PlaceObject(const EmbedRecord& embed, const Line& line, double left) {
    Rect box{.left = RoundCoordinate(left) + embed.insets.left};
    box.right = box.left + embed.width;
    if (embed.flags.Has(EmbedFlag::LineHeight)) {
        box.top = line.rect.top + line.spaceBefore;
        box.bottom = line.rect.bottom;
    } else {
        box.bottom = line.Baseline() + embed.descent;
        box.top = box.bottom - embed.height;
    }
    return box;
}

} // namespace textengine
