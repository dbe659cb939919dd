#include "textengine/edit/HotRanges.h"

#include <algorithm>

#include "textengine/TextRecord.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/Insert.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/layout/Layout.h"
#include "textengine/view/Coordinates.h"
#include "textengine/view/Scrolling.h"

namespace textengine {
namespace {

constexpr std::array<Color, std::tuple_size_v<HotRangeStyles>> kStateColors{
    Color{0, 0, 0xE000}, Color{0xE000, 0, 0}, Color{0x80, 0x80, 0x80}};

/// A sheet that adds an underline and a colour to whatever it is merged into.
SheetId DefaultLinkSheet(TextRecord& text, Color color) {
    StyleRecord style{.textColor = color, .backColor = {}, .pointSize = 0};
    style[StyleAttribute::Underline] = 1;
    const SheetId existing = FindCharacterSheet(text, style);
    return existing != 0 ? existing : AddCharacterSheet(text, style);
}

void Invalidate(TextRecord& text, const HotRange& hot) {
    InvalidateTextRange(text, hot.range.begin, hot.range.end);
}

bool NameMatches(std::u16string_view name, std::u16string_view wanted, const HotRangeSearch& search) {
    const auto fold = [&](char16_t unit) {
        return search.ignoreCase && unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : int{unit};
    };
    return std::ranges::equal(search.prefix ? name.substr(0, wanted.size()) : name, wanted, {}, fold, fold);
}

/// Where in its list the range that holds the offset is, if one does.
std::optional<std::size_t> IndexOfHotRangeAt(const HotRangeList& list, Offset offset) {
    const HotRange* hot = HotRangeAt(list, offset);
    return hot ? std::optional(static_cast<std::size_t>(hot - list.data())) : std::nullopt;
}

/// The style that a range shows for the state whose style it showed before.
SheetId StyleOfSameState(const HotRange& former, const HotRangeStyles& styles) {
    const auto state = std::ranges::find(former.stateStyles, former.currentStyle);
    return styles[state == former.stateStyles.end() ? 0 : state - former.stateStyles.begin()];
}

OffsetRange Shifted(OffsetRange range, Offset offset, Offset delta) {
    if (delta > 0) {
        const Offset begin = range.begin + (range.begin >= offset ? delta : 0);
        return {begin, std::max(range.end + (range.end > offset ? delta : 0), begin)};
    }
    const auto closeUp = [&](Offset edge) { return edge > offset ? std::max(edge + delta, offset) : edge; };
    return {closeUp(range.begin), closeUp(range.end)};
}

} // namespace

void AddSourceHotRange(TextRecord& text, RangeOrSelection range, std::u16string_view name, std::u16string_view insertion,
                       HotRangeProc procedure, HotRangeStyles styles, DrawMode draw) {
    for (std::size_t state = 0; state < styles.size(); ++state) {
        if (styles[state] == 0) {
            styles[state] = DefaultLinkSheet(text, kStateColors[state]);
        }
    }
    HotRange hot{.name = std::u16string(name),
                 .procedure = procedure ? std::move(procedure) : DefaultSourceProc,
                 .currentStyle = styles.front(),
                 .stateStyles = styles};
    AddHotRange(text, HotRangeKind::Source, range, std::move(hot), insertion, draw);
}

void AddHotRange(TextRecord& text, HotRangeKind kind, RangeOrSelection range, HotRange hotRange,
                 std::u16string_view insertion, DrawMode draw) {
    const RangeList ranges = GetRangeListOrCaret(text, range);
    hotRange.range = {ranges.front().begin, ranges.back().end};
    if (!insertion.empty()) {
        InsertText(text, insertion, hotRange.range.begin);
        hotRange.range.end = hotRange.range.begin + static_cast<Offset>(insertion.size());
    }
    HotRangeList& list = GetHotRanges(text, kind);
    Invalidate(text, *list.insert(list.begin() + FindHotRange(list, hotRange.range.begin), hotRange));
    Redraw(text, draw);
}

HotRangeList& GetHotRanges(TextRecord& text, HotRangeKind kind) {
    return kind == HotRangeKind::Source ? text.sourceRanges : text.targetRanges;
}

const HotRange* HotRangeAtPoint(TextRecord& text, HotRangeKind kind, Point devicePoint) {
    return HotRangeAt(GetHotRanges(text, kind), OffsetAtPoint(text, devicePoint));
}

std::optional<OffsetRange> FindHotRangeByName(TextRecord& text, HotRangeKind kind, std::u16string_view name,
                                              const HotRangeSearch& search) {
    constexpr int kHorizontalMargin = 8;
    constexpr int kVerticalMargin = 16;
    const HotRangeList& list = GetHotRanges(text, kind);
    const auto found = std::find_if(list.begin() + FindHotRange(list, search.from), list.end(),
                                    [&](const HotRange& hot) { return NameMatches(hot.name, name, search); });
    if (found == list.end()) {
        return std::nullopt;
    }
    const OffsetRange range = found->range;
    if (search.scrollIntoView) {
        ScrollToOffset(text, range.begin, kHorizontalMargin, kVerticalMargin, false, DrawMode::Best);
    }
    return range;
}

void SetHotRangeState(TextRecord& text, HotRangeKind kind, std::optional<Offset> offset, HotRangeState state, bool draw) {
    for (HotRange& hot : GetHotRanges(text, kind)) {
        const SheetId style = hot.stateStyles[static_cast<std::size_t>(state)];
        if ((!offset || hot.range.Contains(*offset)) && hot.currentStyle != style) {
            hot.currentStyle = style;
            Invalidate(text, hot);
        }
    }
    Redraw(text, DrawIf(draw));
}

bool RemoveHotRange(TextRecord& text, HotRangeKind kind, Offset offset, DrawMode draw) {
    HotRangeList& list = GetHotRanges(text, kind);
    const std::optional<std::size_t> index = IndexOfHotRangeAt(list, offset);
    if (!index) {
        return false;
    }
    const HotRange removed = std::move(list[*index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    Invalidate(text, removed);
    Redraw(text, draw);
    return true;
}

bool ChangeHotRange(TextRecord& text, HotRangeKind kind, Offset offset, HotRangeChange change, DrawMode draw) {
    HotRangeList& list = GetHotRanges(text, kind);
    const std::optional<std::size_t> index = IndexOfHotRangeAt(list, offset);
    if (!index) {
        return false;
    }
    // Out of the list while its text changes, so that the edit neither moves nor removes it.
    HotRange hot = std::move(list[*index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    Invalidate(text, hot);
    if (change.range) {
        const auto inText = [&](Offset place) { return std::clamp(place, 0, text.size); };
        hot.range = {inText(std::min(change.range->begin, change.range->end)),
                     inText(std::max(change.range->begin, change.range->end))};
    }
    if (change.replacement) {
        DeleteRange(text, hot.range);
        InsertText(text, *change.replacement, hot.range.begin);
        hot.range.end = hot.range.begin + static_cast<Offset>(change.replacement->size());
    }
    if (change.name) {
        hot.name = std::move(*change.name);
    }
    if (change.procedure) {
        hot.procedure = std::move(change.procedure);
    }
    if (change.styles) {
        hot.currentStyle = StyleOfSameState(hot, *change.styles);
        hot.stateStyles = *change.styles;
    }
    HotRangeList& changed = GetHotRanges(text, kind);
    Invalidate(text, *changed.insert(changed.begin() + FindHotRange(changed, hot.range.begin), std::move(hot)));
    Redraw(text, draw);
    return true;
}

void SetHotRangeProcedures(TextRecord& text, HotRangeKind kind, const HotRangeProc& procedure) {
    for (HotRange& hot : GetHotRanges(text, kind)) {
        hot.procedure = procedure;
    }
}

void ShiftHotRanges(TextRecord& text, Offset offset, Offset delta) {
    HotRangeList removed;
    for (HotRangeList* list : {&text.sourceRanges, &text.targetRanges}) {
        for (auto hot = list->begin(); hot != list->end();) {
            const bool hadText = !hot->range.IsEmpty();
            hot->range = Shifted(hot->range, offset, delta);
            if (hadText && hot->range.IsEmpty()) {
                removed.push_back(std::move(*hot));
                hot = list->erase(hot);
            } else {
                ++hot;
            }
        }
    }
    for (const HotRange& hot : removed) {
        if (hot.procedure) {
            hot.procedure(text, hot, HotRangeVerb::Removed);
        }
    }
}

void DefaultSourceProc(TextRecord& text, const HotRange& hotRange, HotRangeVerb verb) {
    if (verb == HotRangeVerb::Click) {
        SetHotRangeState(text, HotRangeKind::Source, std::nullopt, HotRangeState::Normal, false);
        SetHotRangeState(text, HotRangeKind::Source, hotRange.range.begin, HotRangeState::Clicked, true);
    }
}

} // namespace textengine
