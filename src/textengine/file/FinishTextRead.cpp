#include <algorithm>
#include <numeric>

#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/edit/Insert.h"
#include "textengine/file/Encoding.h"
#include "textengine/file/KeyCodecs.h"
#include "textengine/format/FormatChange.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"
#include "textengine/objects/Embeds.h"
#include "textengine/objects/ObjectStyle.h"

namespace textengine {
namespace {

/// The text's index for each of the file's records; without a value, the file names the text's own.
using IndexMap = std::optional<std::vector<RecordIndex>>;

void ShowRecordsToOwner(TextRecord& text, PendingLoad& load) {
    const FileKeyHandler* handler = GetFileKeyHandler(text.globals, FileKey::Records);
    if (!handler || !handler->recordLoaded) {
        return;
    }
    const auto showEach = [&](auto& records, auto describe) {
        if (records) {
            std::ranges::for_each(*records, [&](auto& record) { handler->recordLoaded(text, describe(record)); });
        }
    };
    handler->recordLoaded(text, {RecordStage::Start});
    showEach(load.fonts, [](FontRecord& font) { return LoadedRecord{.stage = RecordStage::Font, .font = &font}; });
    showEach(load.styles, [](StoredStyle& style) { return LoadedRecord{RecordStage::Style, &style.record}; });
    showEach(load.paragraphs, [](ParRecord& record) {
        return LoadedRecord{.stage = RecordStage::Paragraph, .paragraph = &record};
    });
    handler->recordLoaded(text, {RecordStage::End});
}

void ConvertBlockText(TextRecord& text) {
    text.file->platform = GetTextPlatform(text);
    if (text.file->source) {
        return;
    }
    for (int index = 0; index < text.blocks.Count(); ++index) {
        if (text.blocks.ValueAt(index).source) {
            std::u16string& units = EditBlockText(text, index);
            units = WidenBytes(std::vector<std::uint8_t>(units.begin(), units.end()), text.file->platform);
        }
    }
    RebalanceBlocks(text);
}

std::vector<RecordIndex> AdoptFonts(TextRecord& text, std::vector<FontRecord>& fonts) {
    const bool replaces = !fonts.empty() && !text.attributes2.Has(TextAttribute2::KeepFontsOnLoad);
    std::vector<RecordIndex> indexes;
    for (FontRecord& font : fonts) {
        font.flags.Clear(FontFlag::Installed | FontFlag::UseAlternate);
        if ((font.language & kPlatformBits) != kWindowsPlatform) {
            font.alternateInfo = font.info;
            font.flags.Set(FontFlag::ForeignPlatform);
        }
        if (replaces && indexes.empty()) {
            text.hooks.initFont(text, font);
            text.records->fonts = {font};
        }
        indexes.push_back(std::max(FindOrAddFont(text, font), 0));
    }
    return indexes;
}

/// Gives a style this program's procedures. No style keeps the marks of an object that the file did not hold.
StyleRecord PrepareStyle(TextRecord& text, StyleRecord style, const std::vector<RecordIndex>& fonts) {
    if (!fonts.empty()) {
        style.fontIndex = fonts[std::clamp<std::size_t>(std::max(style.fontIndex, 0), 0, fonts.size() - 1)];
    }
    style.procs = text.globals.defaultStyle.procs;
    style.flags.Clear(StyleFlag::ObjectLinked);
    text.records->embedSequence = std::max(text.records->embedSequence, style.embedSequence);
    if (style.embed) {
        InstallObjectProcs(style);
    } else if (style.flags.Has(StyleFlag::Object)) {
        ClearObjectFields(text, style);
    }
    return style;
}

ParRecord PrepareParagraph(TextRecord& text, ParRecord paragraph) {
    paragraph.procs = text.globals.defaultParagraph.procs;
    if (text.dataVersion < codec::version::kIdentity && paragraph.sheetId <= 0 && paragraph.procs.apply) {
        paragraph.procs.apply(text, paragraph);
    }
    return paragraph;
}

void RemoveSheets(TextRecord& text, RunKind kind) {
    for (const SheetId id : GetSheetIds(text, kind)) {
        RemoveSheet(text, kind, id);
    }
}

/// A positive id makes a record a sheet, unless the text has that sheet already.
template <typename Record>
RecordMessage MessageFor(TextRecord& text, const Record& record) {
    const bool isSheet = record.sheetId > 0 && text.records->Pool<Record>().FindSheet(record.sheetId) == kNoRecord;
    return isSheet ? RecordMessage::AddSheet : RecordMessage::Change;
}

IndexMap AdoptStyles(TextRecord& text, PendingLoad& load) {
    const std::vector<RecordIndex> fonts = load.fonts ? AdoptFonts(text, *load.fonts) : std::vector<RecordIndex>();
    if (!load.styles) {
        return std::nullopt;
    }
    const bool replaces = !text.attributes2.Has(TextAttribute2::KeepStylesOnLoad);
    if (replaces) {
        RemoveSheets(text, RunKind::Style);
    }
    std::vector<RecordIndex> indexes;
    for (StoredStyle& stored : *load.styles) {
        const StyleRecord style = PrepareStyle(text, std::move(stored.record), fonts);
        if (replaces && indexes.empty() && style.sheetId <= 0 && !style.embed) {
            ReplaceStyleRecord(text, RecordSet::kDefault, style);
        }
        indexes.push_back(FindOrAddStyle(text, style, MessageFor(text, style)));
    }
    return indexes;
}

IndexMap AdoptParagraphs(TextRecord& text, PendingLoad& load) {
    if (!load.paragraphs) {
        return std::nullopt;
    }
    const bool replaces = !text.attributes2.Has(TextAttribute2::KeepParagraphsOnLoad);
    if (replaces) {
        RemoveSheets(text, RunKind::Paragraph);
    }
    std::vector<RecordIndex> indexes;
    for (ParRecord& stored : *load.paragraphs) {
        const ParRecord paragraph = PrepareParagraph(text, std::move(stored));
        if (replaces && indexes.empty() && paragraph.sheetId <= 0) {
            ReplaceParRecord(text, RecordSet::kDefault, paragraph);
        }
        indexes.push_back(FindOrAddParagraph(text, paragraph, MessageFor(text, paragraph)));
    }
    return indexes;
}

/// The record that a number in the file stands for. What names none gets the default, and what names a sheet a
/// record made from it.
RecordIndex ResolveRecord(TextRecord& text, RunKind kind, const IndexMap& map, std::int32_t number) {
    const RecordIndex index = !map ? number : number < std::ssize(*map) ? (*map)[number] : kNoRecord;
    const RecordSet& records = *text.records;
    if (kind == RunKind::Style && records.styles.Contains(index)) {
        return records.styles[index].isSheet ? FindOrAddStyle(text, records.styles[index]) : index;
    }
    if (kind == RunKind::Paragraph && records.paragraphs.Contains(index)) {
        return records.paragraphs[index].isSheet ? FindOrAddParagraph(text, records.paragraphs[index]) : index;
    }
    return RecordSet::kDefault;
}

/// Whether the object's two characters start at the offset.
bool IsObjectAt(TextRecord& text, Offset offset, Offset end) {
    return offset + 1 < end && CharAt(text, offset) == kObjectCharacters[0] &&
           CharAt(text, offset + 1) == kObjectCharacters[1];
}

/// Gives an object's style only to the object's own characters in the range. What else a damaged file gave it keeps
/// its characters, in the default style: drawn as objects, they would be lost when the text is next saved. Returns
/// the record of the range's last character.
RecordIndex SetObjectRunRange(TextRecord& text, const OffsetRange& range, RecordIndex object) {
    RecordIndex last = object;
    for (Offset start = range.begin; start < range.end;) {
        const bool isObject = IsObjectAt(text, start, range.end);
        Offset end = start;
        while (end < range.end && IsObjectAt(text, end, range.end) == isObject) {
            end += isObject ? static_cast<Offset>(kObjectCharacters.size()) : 1;
        }
        last = isObject ? object : RecordSet::kDefault;
        SetRunRange(text, RunKind::Style, {start, end}, last);
        start = end;
    }
    return last;
}

void AdoptRuns(TextRecord& text, RunKind kind, std::vector<StoredRun> runs, const IndexMap& map) {
    // Checking where paragraphs start would read every block of a text that is to stay on file.
    const bool checksStarts = kind == RunKind::Paragraph && !text.file->source;
    std::erase_if(runs, [&](const StoredRun& run) {
        return run.offset > text.size || (checksStarts && !IsParagraphStart(text, run.offset));
    });
    for (auto run = runs.begin(); run != runs.end(); ++run) {
        const bool isLast = run + 1 == runs.end();
        const OffsetRange range{run == runs.begin() ? 0 : run->offset, isLast ? text.size : run[1].offset};
        RecordIndex record = ResolveRecord(text, kind, map, run->value);
        // Reading the characters of a text that is to stay on file would bring them all in.
        if (kind == RunKind::Style && !text.file->source && text.records->styles[record].embed) {
            record = SetObjectRunRange(text, range, record);
        } else {
            SetRunRange(text, kind, range, record);
        }
        if (isLast) {
            SetRunRange(text, kind, {text.size, text.size}, record);
        }
    }
}

void AdoptHotRanges(const TextRecord& text, std::optional<HotRangeList>& stored, HotRangeList& list) {
    if (stored) {
        std::erase_if(*stored, [&](const HotRange& hot) { return hot.range.end > text.size; });
        std::ranges::stable_sort(*stored, {}, [](const HotRange& hot) { return hot.range.begin; });
        list = std::move(*stored);
    }
}

void AdoptRanges(TextRecord& text, PendingLoad& load) {
    AdoptHotRanges(text, load.sourceRanges, text.sourceRanges);
    AdoptHotRanges(text, load.targetRanges, text.targetRanges);
    if (load.offsetMarks) {
        text.offsetMarks = {};
        for (const StoredRun& mark : *load.offsetMarks) {
            if (mark.offset <= text.size) {
                text.offsetMarks.Insert(text.offsetMarks.Count(), mark.offset, mark.value);
            }
        }
    }
    if (load.copiedRanges) {
        SortRangeList(*load.copiedRanges);
        const Offset total = std::transform_reduce(load.copiedRanges->begin(), load.copiedRanges->end(), 0, std::plus(),
                                                   std::mem_fn(&OffsetRange::Length));
        text.copiedRanges = total == text.size ? *load.copiedRanges : RangeList();
    }
}

void AdoptSelection(TextRecord& text, PendingLoad& load) {
    if (load.selection.empty()) {
        return;
    }
    for (SelectionPoint& point : load.selection) {
        point.offset = std::clamp(point.offset, 0, text.size);
    }
    SelectionState& selection = text.selection;
    selection.pairCount = static_cast<int>(load.selection.size() / 2);
    selection.points = load.selection;
    selection.points.resize(std::max(2 * selection.pairCount, 2), load.selection.front());
    selection.anchor = std::clamp(load.anchor, 0, text.size);
    selection.rememberedPosition.reset();
}

void AdoptFormats(TextRecord& text, PendingLoad& load) {
    ShowRecordsToOwner(text, load);
    const IndexMap styles = AdoptStyles(text, load);
    const IndexMap paragraphs = AdoptParagraphs(text, load);
    if (load.styleRuns) {
        AdoptRuns(text, RunKind::Style, std::move(*load.styleRuns), styles);
    }
    if (load.parRuns) {
        AdoptRuns(text, RunKind::Paragraph, std::move(*load.parRuns), paragraphs);
    }
    if (load.namedStyles) {
        text.records->namedStyles = std::move(*load.namedStyles);
    }
    SetInsertionStyleIndex(text, styles ? ResolveRecord(text, RunKind::Style, styles, load.insertionStyle)
                                        : GetInsertionStyleIndex(text));
}

} // namespace

ErrorCode FinishTextRead(TextRecord& text) {
    PendingLoad load = *std::exchange(text.file->pending, std::nullopt);
    const std::int32_t changeCount = text.changeCount;
    text.openFormatUndo.reset();
    ConvertBlockText(text);
    AdoptSelection(text, load);
    AdoptFormats(text, load);
    AdoptRanges(text, load);
    CheckTrailingParBreak(text);
    if (load.resolution > 0 && load.resolution != kPointsPerInch) {
        RescaleText(text, kPointsPerInch, load.resolution, true);
    }

    text.attributes.Clear(TextAttribute::Loading);
    text.attributes2.Set(TextAttribute2::BytesAsUnits);
    text.dataVersion = kDataVersion;
    text.formatWord = kNativeFormatWord;
    if (text.file->source) {
        text.globals.textsOnFile.push_back(&text);
    } else {
        text.file.reset();
    }

    MarkRelayout(text, true);
    if (load.charactersReplaced && text.size > 0 && text.hooks.offsetsChanged) {
        text.hooks.offsetsChanged(text, 0, text.size);
    }
    FinishFormatChange(text, {0, text.size}, DrawMode::None);
    text.changeCount = changeCount;
    return load.announcedSize.value_or(text.size) == text.size ? ErrorCode::None : ErrorCode::BadFile;
}

} // namespace textengine
