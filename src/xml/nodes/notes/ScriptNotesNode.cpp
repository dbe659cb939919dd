#include "xml/nodes/notes/ScriptNotesNode.h"

#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tables/NavigatorTables.h"
#include "xml/content/PWXMLText.h"
#include "xml/nodes/NodeValues.h"
#include "xml/nodes/navigator/NavigatorNodes.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using pw::navigator::v2::kTableType_ScriptNotes;

namespace {

PWRange CutTo(const PWRange& range, int length) {
    const int start = std::clamp(range.start, 0, length);
    return {start, std::clamp(range.end, start, length)};
}

PWScriptNoteMgr::Properties ReadProperties(const PWXML& xml, int textLength) {
    const PWUUID refId = ReadUUID(xml, "RefId");
    return {.range = CutTo(ParsePair(xml.GetAttribute("Range")), textLength),
            .refId = refId.IsNil() ? PWUUIDTools::CreateUUID() : refId,
            .color = ReadColor(xml, "Color", PWColor::kBlack),
            .title = xml.GetAttribute("Name"),
            .type = xml.GetAttribute("Type"),
            .writer = {xml.GetAttribute("WriterName"), PWColor::kUnset, xml.GetAttribute("WriterID")},
            .created = PWStringUtils::GetDateTimeFromString(xml.GetAttribute("DateTime")),
            .modified = PWStringUtils::GetDateTimeFromString(xml.GetAttribute("DateModified")),
            .reserveId = true,
            .parentId = ReadUUID(xml, "ParentNoteId")};
}

/// A subrange counts in the block's joined text, where the right column starts after the left one's closing
/// paragraph mark, as deleted text and ignored spellings do. A subrange that starts where the right column does
/// belongs to the left column only if it is empty.
int GetSubrangeStart(const PWEmbeddedDualDialogue& block, DualColumn column) {
    return block.GetColumnStart(column);
}

/// A note whose anchor is no block stays an ordinary note. One whose subrange starts beyond both columns goes to
/// the end of the right one.
void PlaceInColumn(PWSPText& text, const PWScriptNote& note, PWRange subrange) {
    const PWScriptNoteRunsMgr::Run run = text.GetScriptNoteRunsMgr()->GetRun(note.GetId());
    const int offset = run->GetRange().start;
    if (!text.IsDualDialogueAt(offset))
        return;
    const PWEmbeddedDualDialogue block(&text, text.GetEmbedRefAt(offset));
    const int join = block.GetColumnStart(DualColumn::Right);
    const bool right = subrange.start > join || (subrange.start == join && subrange.end > join);
    const DualColumn column = right ? DualColumn::Right : DualColumn::Left;
    const int start = GetSubrangeStart(block, column);
    subrange = CutTo({subrange.start - start, subrange.end - start}, block.GetText(column)->GetLength());
    block.GetScrap(column).AddNoteItem({note, 0, subrange.start, subrange.GetLength()});
    StoreAndKeepLook(text, block);
    run->SetRange({offset, offset});
    run->SetInDualDialogue(true);
}

/// A note as the file holds it, before it is filed.
struct ReadNote {
    PWScriptNoteMgr::Note note;
    PWScriptNoteMgr::Properties properties;
    std::optional<PWRange> subrange;
};

ReadNote ReadOneNote(PWXML& xml, PWSPText& text) {
    const PWScriptNoteMgr::Note note = text.GetScriptNoteMgr()->CreateNote(xml.GetAttributeInt("Id"));
    PWXMLText(xml, *note->GetText()).ReadParagraphs();
    note->GetText()->StraightenQuotes(PWDocumentRangeSpec());
    std::optional<PWRange> subrange;
    if (xml.HasAttribute("Subrange"))
        subrange = ParsePair(xml.GetAttribute("Subrange"));
    return {note, ReadProperties(xml, text.GetLength()), subrange};
}

/// Replies are kept, and written, only under a note of the text. A reply whose parent is not such a note (it is
/// missing, is the reply itself, or is a reply too) would vanish at the next save, so it stands on its own, at the
/// place that the file gives it. Taking them in file order lets the replies to one that stands keep their parent.
void StandOrphansOnTheirOwn(std::vector<ReadNote>& notes) {
    std::set<PWUUID> anchored;
    for (const ReadNote& read : notes) {
        if (read.properties.parentId.IsNil())
            anchored.insert(read.properties.refId);
    }
    for (ReadNote& read : notes) {
        PWUUID& parent = read.properties.parentId;
        if (!parent.IsNil() && !anchored.contains(parent)) {
            parent = PWUUID();
            anchored.insert(read.properties.refId);
        }
    }
}

/// Where a column of the block at the run holds its note: the subrange, and the column's and the item's places.
struct ColumnPlace {
    PWRange subrange;
    int column = 0;
    int item = 0;
};

/// Nothing unless a column of the block at the run holds its note.
std::optional<ColumnPlace> FindColumnPlace(const PWSPText& text, const PWScriptNoteRun& run) {
    if (!run.IsInDualDialogue() || !text.IsDualDialogueAt(run.GetRange().start))
        return std::nullopt;
    const auto block = LookIntoDualDialogue(text, text.GetEmbedRefAt(run.GetRange().start));
    for (const DualColumn column : {DualColumn::Left, DualColumn::Right}) {
        const std::vector<PWSPScrapNoteScrapItem>& items = block->GetScrap(column).GetNoteItems();
        for (std::size_t index = 0; index < items.size(); ++index) {
            const int start = GetSubrangeStart(*block, column) + items[index].anchorOffset;
            if (items[index].note.GetId() == run.GetNoteId())
                return ColumnPlace{{start, start + items[index].anchorLength}, static_cast<int>(column),
                                   static_cast<int>(index)};
        }
    }
    return std::nullopt;
}

void WriteNote(PWXML& xml, const PWScriptNote& note, const PWRange& range,
               const std::optional<PWRange>& subrange = std::nullopt) {
    const PWXMLNewNode node(xml, "ScriptNote");
    xml.SetAttribute("Id", note.GetId());
    xml.SetAttribute("RefId", note.GetRefId().ToString());
    if (note.HasParent())
        xml.SetAttribute("ParentNoteId", note.GetParentId().ToString());
    xml.SetAttribute("Name", note.GetName());
    xml.SetAttribute("Range", FormatPair(range.start, range.end));
    if (subrange)
        xml.SetAttribute("Subrange", FormatPair(subrange->start, subrange->end));
    xml.SetAttribute("Color", FormatColor(note.GetColor()));
    xml.SetAttribute("Type", note.GetType());
    xml.SetAttribute("DateTime", PWStringUtils::GetStringFromDateTime(note.GetCreationDate()));
    xml.SetAttribute("DateModified", PWStringUtils::GetStringFromDateTime(note.GetModificationDate()));
    xml.SetAttribute("WriterID", note.GetWriter().GetID());
    xml.SetAttribute("WriterName", note.GetWriter().GetName());
    PWXMLText(xml, *note.GetText()).WriteParagraphs();
}

/// A file before version 6 that says nothing of the notes' table gets its default layout.
void ReadDefaultColumnSettings(PWScript& script) {
    const auto* kind = pw::tables::FindNavigatorTable(kTableType_ScriptNotes);
    PWTableSettings record;
    record.id = PWUUIDTools::CreateUUID();
    record.tableIdentifier = kind->panelType;
    record.sortColumn = kind->sortColumn;
    for (const auto& column : kind->columns)
        record.columns.push_back({std::string(column.title), column.width, {}});
    script.SetTableSettings(record.id, record);
}

void ReadColumnSettings(PWXML& xml, PWScript& script, int version) {
    if (version >= 6)
        pw::xml::v6::PWXMLTableColumnSettingsNode(xml, script).Read();
    else if (!pw::xml::v5::PWXMLTableColumnSettingsNode(xml, script).Read())
        ReadDefaultColumnSettings(script);
}

} // namespace

void pw::xml::v6::PWXMLScriptNoteNode::Read(PWXML& xml, PWSPText& text) {
    PWScript* script = text.GetScript();
    const int version = GetFormatVersion(xml);
    if (!xml.HasChild("ScriptNotes")) {
        if (script && version < 6)
            ReadDefaultColumnSettings(*script);
        return;
    }
    // A file that has the element twice loses none of the notes of either; the table is set out by the first.
    std::vector<ReadNote> notes;
    bool first = true;
    xml.ForEachChild("ScriptNotes", [&] {
        if (script && std::exchange(first, false))
            ReadColumnSettings(xml, *script, version);
        xml.ForEachChild("ScriptNote", [&] { notes.push_back(ReadOneNote(xml, text)); });
    });
    StandOrphansOnTheirOwn(notes);
    for (const ReadNote& read : notes) {
        text.GetScriptNoteMgr()->AddNote(read.note, read.properties);
        if (read.subrange && !read.note->HasParent())
            PlaceInColumn(text, *read.note, *read.subrange);
    }
}

void pw::xml::v6::PWXMLScriptNoteNode::Write(PWXML& xml, const PWSPText& text) {
    const PWXMLNewNode node(xml, "ScriptNotes");
    if (PWScript* script = text.GetScript())
        PWXMLTableColumnSettingsNode(xml, *script).Write(std::string(kTableType_ScriptNotes));
    // The notes of the text first; then those of each block of dual dialogue, left column first, each column's in
    // its order. A note whose block has lost its item is written as one of the text's, after the block's.
    struct Placed {
        PWScriptNoteRunsMgr::Run run;
        std::optional<ColumnPlace> place;
    };
    std::vector<Placed> runs;
    for (const PWScriptNoteRunsMgr::Run& run : text.GetScriptNoteRunsMgr()->GetRuns())
        runs.push_back({run, FindColumnPlace(text, *run)});
    const auto key = [](const Placed& placed) {
        const bool inBlock = placed.run->IsInDualDialogue();
        return std::tuple(inBlock, inBlock ? placed.run->GetRange().start : 0,
                          placed.place ? placed.place->column : 2, placed.place ? placed.place->item : 0);
    };
    std::ranges::stable_sort(runs, [&](const Placed& a, const Placed& b) { return key(a) < key(b); });
    for (const auto& [run, place] : runs) {
        const PWScriptNoteMgr::Note note = run->GetNote();
        if (!note)
            continue;
        const PWRange range = CutTo(run->GetRange(), text.GetLength());
        WriteNote(xml, *note, range, place ? std::optional(place->subrange) : std::nullopt);
        for (const PWScriptNoteMgr::Note& reply : text.GetScriptNoteMgr()->GetReplies(note->GetRefId()))
            WriteNote(xml, *reply, range);
    }
}
