#include "textengine/Text.h"

#include <algorithm>

#include "textengine/Globals.h"
#include "textengine/characters/Direction.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/format/FormatChange.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

constexpr TextAttributes kHidingAttributes = TextAttribute::HideHiddenText | TextAttribute::HidePictures;
constexpr TextAttributes kLayoutAttributes = kHidingAttributes | TextAttribute::NoWrap | TextAttribute::CrLfPairs |
                                             TextAttribute::NoSoftHyphenBreaks | TextAttribute::FixedTabWidth;

/// These state facts about the text, which a caller's word does not change.
constexpr TextAttributes kEngineAttributes =
    TextAttribute::EndsWithParBreak | TextAttribute::LayoutDirty | TextAttribute::PageLayoutChanged;

TextAttributes CompleteAttributes(const TextRecord& text, TextAttributes attributes) {
    if (attributes.Has(TextAttribute::PlainLines)) {
        attributes |= TextAttribute::NoWrap | TextAttribute::CrLfPairs;
    }
    return attributes.Without(kEngineAttributes) | (text.attributes & kEngineAttributes);
}

void CopyAreas(TextRecord& text, const TextAreas& areas) {
    if (areas.visible) {
        text.visibleArea = *areas.visible;
        text.visibleOrigin = text.visibleArea.Bounds().TopLeft();
    }
    if (areas.page) {
        text.pageArea = *areas.page;
    }
    if (areas.exclusion) {
        text.exclusionArea = *areas.exclusion;
    }
}

void CreateDefaultRecords(TextRecord& text) {
    text.records = std::make_shared<RecordSet>();
    text.hooks.initFont(text, text.records->fonts.emplace_back(text.globals.defaultFont));

    // The default style has to be the first, which its companion would be if it had one.
    text.records->styles.AddUse(text.records->styles.Append({}), 1);
    StyleRecord style = text.globals.defaultStyle;
    if (style.procs.duplicate) {
        style.procs.duplicate(nullptr, text, RecordMessage::Create, style);
    }
    ReplaceStyleRecord(text, RecordSet::kDefault, std::move(style));
    text.records->paragraphs.AddUse(FindOrAddParagraph(text, text.globals.defaultParagraph, RecordMessage::Create), 1);
}

TextRef CreateText(Globals& globals, const TextAreas& areas, TextAttributes attributes,
                   std::shared_ptr<RecordSet> sharedRecords) {
    auto text = std::make_shared<TextRecord>(globals);
    text->attributes = CompleteAttributes(*text, attributes);
    text->defaultDirection = GetDefaultDirection();
    CopyAreas(*text, areas);
    text->docBounds = text->pageArea.Bounds();

    if (sharedRecords) {
        text->records = std::move(sharedRecords);
        text->sharing = Sharing::Records;
    } else {
        CreateDefaultRecords(*text);
    }
    text->styleRuns.Insert(0, 0, RecordSet::kDefault);
    text->parRuns.Insert(0, 0, RecordSet::kDefault);
    AddRecordUse(*text, RunKind::Style, RecordSet::kDefault, 1);
    AddRecordUse(*text, RunKind::Paragraph, RecordSet::kDefault, 1);
    SetInsertionStyleIndex(*text, RecordSet::kDefault);

    if (globals.textEvent) {
        globals.textEvent(*text, TextEvent::Created);
    }
    return text;
}

/// Counts a change and has the whole text laid out again, without saying that its pages changed.
void RelayOut(TextRecord& text) {
    ++text.changeCount;
    InvalidateLayout(text);
}

bool ChangesPages(const DocInfo& a, const DocInfo& b) {
    const auto pageFields = [](const DocInfo& info) {
        return std::tuple(info.flags, info.minLinesBeforeBreak, info.minLinesAfterBreak, info.verticalPageGap,
                          info.horizontalPageGap);
    };
    return pageFields(a) != pageFields(b);
}

/// Whether lines break and lie in the one rectangle as they do in the page area.
bool KeepsLines(const TextRecord& text, const Rect& page) {
    Rect former = text.pageArea.Bounds();
    if (!text.docInfo.flags.Has(kRepeatingPages | DocFlag::FixedBottom)) {
        former.bottom = page.bottom;
    }
    return former == page && text.pageArea.Rects().size() == 1;
}

} // namespace

void MoveSelectionOutOfHiddenText(TextRecord& text) {
    for (SelectionPoint& point : text.selection.points) {
        SkipHiddenAndClusters(text, point);
    }
    if (const RangeList ranges = GetRangeList(text, kSelection); !ranges.empty()) {
        SetSelectionList(text, ranges);
    } else {
        SetCaretOffset(text, text.selection.points.front().offset);
        RefreshInsertionStyle(text);
    }
}

TextRef NewText(Globals& globals, const TextAreas& areas, TextAttributes attributes) {
    return CreateText(globals, areas, attributes, nullptr);
}

TextRef NewEmptyText(Globals& globals) {
    return NewText(globals);
}

TextRef NewTextLike(const TextRecord& source, const TextAreas& areas, TextAttributes attributes) {
    const TextAreas taken{areas.visible ? areas.visible : &source.visibleArea,
                          areas.page ? areas.page : &source.pageArea,
                          areas.exclusion ? areas.exclusion : &source.exclusionArea};
    TextRef text = CreateText(source.globals, taken, attributes, source.records);
    text->sharing.Set(Sharing::VisibleArea, !areas.visible);
    text->sharing.Set(Sharing::PageArea, !areas.page);
    text->sharing.Set(Sharing::ExclusionArea, !areas.exclusion);
    return text;
}

TextRef DuplicateText(const TextRecord& source) {
    TextRef text =
        NewText(source.globals, {&source.visibleArea, &source.pageArea, &source.exclusionArea}, source.attributes);
    text->docInfo = source.docInfo;
    text->attributes2 = source.attributes2;
    return text;
}

TextAttributes GetAttributes(const TextRecord& text) {
    return text.attributes;
}

bool SetAttributes(TextRecord& text, TextAttributes attributes) {
    attributes = CompleteAttributes(text, attributes);
    const TextAttributes changed = attributes ^ text.attributes;
    text.attributes = attributes;
    if (attributes.Has(TextAttribute::ExternalScroll)) {
        text.scroll.offset = {};
    }
    if (changed.Has(kLayoutAttributes)) {
        RelayOut(text);
    }
    if ((changed & attributes).Has(kHidingAttributes)) {
        MoveSelectionOutOfHiddenText(text);
    }
    return changed.Any();
}

TextAttributes2 GetAttributes2(const TextRecord& text) {
    return text.attributes2;
}

bool SetAttributes2(TextRecord& text, TextAttributes2 attributes) {
    return std::exchange(text.attributes2, attributes) != attributes;
}

const DocInfo& GetDocInfo(const TextRecord& text) {
    return text.docInfo;
}

void SetDocInfo(TextRecord& text, const DocInfo& info, bool invalidate, DrawMode draw) {
    DocInfo completed = info;
    if (!completed.flags.Has(DocFlag::FixedBottom)) {
        completed.flags.Set(DocFlag::LayOutBelowArea);
    }
    const bool pagesChanged = ChangesPages(text.docInfo, completed);
    text.docInfo = completed;
    if (invalidate && pagesChanged) {
        text.attributes.Set(TextAttribute::PageLayoutChanged);
    }
    if (invalidate || pagesChanged) {
        InvalidateLayout(text);
    }
    Redraw(text, draw);
}

const HookSet& GetHooks(const TextRecord& text) {
    return text.hooks;
}

void SetHooks(TextRecord& text, const HookSet& hooks, bool invalidate) {
    text.hooks = hooks;
    if (invalidate) {
        InvalidateLayout(text);
    }
}

Color GetPageColor(const TextRecord& text) {
    return text.pageColor;
}

void SetPageColor(TextRecord& text, Color color) {
    // Every paint sets it, mostly to what it was.
    if (std::exchange(text.pageColor, color) != color) {
        ++text.changeCount;
    }
}

std::int32_t GetChangeCount(const TextRecord& text) {
    return text.changeCount;
}

void SetChangeCount(TextRecord& text, std::int32_t count) {
    text.changeCount = count;
}

void SetTabBase(TextRecord& text, std::int32_t origin) {
    if (std::exchange(text.tabOrigin, origin) != origin) {
        InvalidateLayout(text);
    }
}

std::int32_t GetTextHeight(TextRecord& text, bool layOut) {
    UpdateDocBounds(text, layOut);
    return text.docBounds.Height();
}

AreaBounds GetAreaBounds(const TextRecord& text) {
    return {text.pageArea.Bounds(), text.visibleArea.Bounds()};
}

void SetAreas(TextRecord& text, const TextAreas& areas) {
    CopyAreas(text, areas);
    if (areas.page || areas.exclusion) {
        RelayOut(text);
        UpdateDocBounds(text, false);
    }
}

void SetPageAndVisibleRects(TextRecord& text, const std::optional<Rect>& page, const std::optional<Rect>& visible) {
    if (page) {
        const bool keepsLines = KeepsLines(text, *page);
        text.pageArea = Shape(*page);
        if (!keepsLines) {
            InvalidateLayout(text);
        }
    }
    if (visible) {
        const Shape area(*visible);
        CopyAreas(text, {.visible = &area});
    }
    UpdateDocBounds(text, false);
    ++text.changeCount;
}

void OffsetAreas(TextRecord& text, Point pageOffset, Point visibleOffset) {
    MoveAreasAndBlocks(text, pageOffset, true, false, false);
    MoveAreasAndBlocks(text, visibleOffset, false, true, false);
}

void MarkRelayout(TextRecord& text, bool pageChanged) {
    RelayOut(text);
    text.attributes.Set(TextAttribute::PageLayoutChanged);
    if (pageChanged) {
        UpdateDocBounds(text, false);
    }
}

void SetDefaultFont(TextRecord& text, const FontRecord& font, DrawMode draw) {
    text.hooks.initFont(text, text.records->fonts.front() = font);
    for (const RecordIndex index : text.records->styles.Indexes()) {
        if (const StyleRecord& style = GetStyleRecord(text, index); style.fontIndex == 0) {
            ReplaceStyleRecord(text, index, style);
        }
    }
    FinishFormatChange(text, {0, text.size}, draw);
}

void SetDefaultStyle(TextRecord& text, const StyleRecord& style, DrawMode draw) {
    ReplaceStyleRecord(text, RecordSet::kDefault, GetStyleRecord(text, FindOrAddStyle(text, style)));
    FinishFormatChange(text, {0, text.size}, draw);
}

void SetDefaultParagraph(TextRecord& text, const ParRecord& paragraph, DrawMode draw) {
    ParRecord ordinary = paragraph;
    ordinary.isSheet = false;
    ordinary.sheetId = -std::abs(paragraph.sheetId);
    ReplaceParRecord(text, RecordSet::kDefault, std::move(ordinary));
    FinishFormatChange(text, {0, text.size}, draw);
}

const StyleRecord& GetDefaultStyle(const TextRecord& text) {
    return GetStyleRecord(text, RecordSet::kDefault);
}

std::int32_t GetAppSlot(const TextRecord& text, int index) {
    const int place = index - kFirstAppSlot;
    return place >= 0 && place < std::ssize(text.appSlots) ? text.appSlots[place] : 0;
}

void SetAppSlot(TextRecord& text, int index, std::int32_t value) {
    if (index >= kFirstAppSlot) {
        const std::size_t place = index - kFirstAppSlot;
        text.appSlots.resize(std::max(text.appSlots.size(), place + 1));
        text.appSlots[place] = value;
    }
}

int CountAppSlots(const TextRecord& text) {
    int index = 0;
    while (GetAppSlot(text, index) != 0) {
        ++index;
    }
    return index - kFirstAppSlot;
}

} // namespace textengine
