#include "xml/nodes/notes/LegacyNoteNodes.h"

#include "core/strings/PWStringUtils.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "xml/content/PWXMLText.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>

namespace {

constexpr int kFirstVersionWithNoteAttributes = 2;

void ReadMarker(const PWXML& xml, std::vector<PWNoteMarker>& markers) {
    PWNoteMarker marker;
    marker.SetNumber(xml.GetAttributeInt("ID"));
    if (marker.GetNumber() < 0)
        return;
    marker.SetName(xml.GetAttribute("Name"));
    if (const std::string& characters = xml.GetAttribute("Marker"); !characters.empty())
        marker.SetMarkerChar(characters.front());
    marker.SetColor(ParseColor(xml.GetAttribute("Color")));

    const auto same = std::ranges::find(markers, marker.GetNumber(), &PWNoteMarker::GetNumber);
    (same == markers.end() ? markers.emplace_back() : *same) = marker;
}

PWWriter ReadWriter(const PWXML& xml) {
    const std::string& id = xml.GetAttribute("WriterID");
    if (id.empty())
        return {};
    const PWWriter& current = PWWriter::GetCurrentWriter();
    return id == current.GetID() ? current : PWWriter(xml.GetAttribute("WriterName"), PWColor::kUnset, id);
}

PWScriptNoteMgr::Properties ReadProperties(const PWXML& xml, int anchor) {
    const PWColor color = ReadPaletteColor(xml);
    const PWDateTime created = PWStringUtils::GetDateTimeFromString(xml.GetAttribute("DateTime"));
    const std::string& modified = xml.GetAttribute("DateModified");
    return {.range = {anchor, anchor},
            .color = color == PWColor::kBlack ? PWColor::kUnset : color,
            .title = xml.GetAttribute("Name"),
            .type = xml.GetAttribute("Type"),
            .writer = ReadWriter(xml),
            .created = created,
            .modified =
                PWStringUtils::IsDateTimeString(modified) ? PWStringUtils::GetDateTimeFromString(modified) : created};
}

} // namespace

void PWXMLScriptNoteDefinitionsNode::Read(PWXML& xml, PWScriptNoteMgr& notes) {
    std::vector<PWNoteMarker>& markers = notes.GetNoteMarkers();
    markers.clear();
    const PWXMLReadNode node(xml, "ScriptNoteDefinitions");
    if (node)
        xml.ForEachChild("ScriptNoteDefinition", [&] { ReadMarker(xml, markers); });
    if (markers.empty())
        markers.emplace_back();
    // Without definitions the current marker stays the one it was.
    if (!node)
        return;
    const auto active = std::ranges::find(markers, xml.GetAttributeInt("Active"), &PWNoteMarker::GetNumber);
    notes.SetCurrentMarkerIndex(active == markers.end() ? 0 : static_cast<int>(active - markers.begin()));
}

void PWXMLLegacyScriptNoteReader::Read(PWXML& xml, PWScriptNoteMgr& notes, std::optional<int> anchor) {
    const bool hasAttributes = GetFormatVersion(xml) >= kFirstVersionWithNoteAttributes;
    if (!hasAttributes && !anchor)
        return;
    const PWScriptNoteMgr::Note note = notes.CreateNote(kNoNoteId);
    PWXMLText(xml, *note->GetText()).ReadParagraphs();
    if (hasAttributes) {
        notes.AddNote(note, ReadProperties(xml, anchor.value_or(0)));
        return;
    }
    const PWNoteMarker* marker = notes.FindMarkerByNumber(note->GetMarkerNumber());
    notes.AddNote(note, {.type = marker ? marker->GetName() : std::string()});
}

int PWXMLUnanchoredScriptNotesNode::CountLeftOut(PWXML& xml) {
    int count = 0;
    if (GetFormatVersion(xml) < kFirstVersionWithNoteAttributes)
        xml.ForEachChild("UnanchoredScriptNotes", [&] { xml.ForEachChild("ScriptNote", [&] { ++count; }); });
    return count;
}

void PWXMLUnanchoredScriptNotesNode::Read(PWXML& xml, PWScriptNoteMgr& notes) {
    xml.ForEachChild("UnanchoredScriptNotes", [&] {
        xml.ForEachChild("ScriptNote", [&] { PWXMLLegacyScriptNoteReader::Read(xml, notes, std::nullopt); });
    });
}
