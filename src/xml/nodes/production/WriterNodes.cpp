#include "xml/nodes/production/WriterNodes.h"

#include "core/color/PWColorUtils.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterMarkupTable.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>

namespace {

constexpr XMLWord<TrackingState> kStateWords[] = {
    {"Off", TrackingState::Off},
    {"On", TrackingState::On},
    {"Paused", TrackingState::Paused},
};

TrackingState ReadTrackingState(const PWXML& xml) {
    return ParseWord(kStateWords, xml.GetAttribute("State")).value_or(TrackingState::Off);
}

} // namespace

void PWXMLWritersNode::Read(PWXML& xml, PWWriterManager& writers) {
    const PWXMLReadNode node(xml, "Writers");
    if (!node)
        return;
    xml.ForEachChild("Writer", [&] {
        // Without an identifier a writer would be the one of every change that names no writer.
        const std::string& id = xml.GetAttribute("Id");
        if (id.empty())
            return;
        const PWColor color = PWColorUtils::GetColorFromHEXString(xml.GetAttribute("Color"));
        writers.AddWriter({xml.GetAttribute("Name"), color, id});
    });
}

void PWXMLWritersNode::Write(PWXML& xml, const PWWriterManager& writers, const PWWriterMarkupTable& markup) {
    const PWXMLNewNode node(xml, "Writers");
    // Those sharing the script are all kept, also while none of their changes is marked yet.
    const bool inSession = writers.IsInSession();
    for (const PWWriter& writer : writers.GetWriters()) {
        const auto marks = [&](const auto& entry) { return entry.second.writerID == writer.GetID(); };
        if (!inSession && std::ranges::none_of(markup, marks))
            continue;
        const PWXMLNewNode entry(xml, "Writer");
        xml.SetAttribute("Name", writer.GetName());
        xml.SetAttribute("Color", FormatColor(writer.GetColor()));
        xml.SetAttribute("Id", writer.GetID());
    }
}

void PWXMLWriterMarkupNode::Read(PWXML& xml, PWWriterMarkupTable& markup) {
    // Whatever the state: changes tracked before tracking was switched off stay marked in the text, and their runs
    // name these entries.
    const PWXMLReadNode node(xml, "WriterMarkup");
    if (!node)
        return;
    xml.ForEachChild("Markup", [&] {
        markup.SetMarkup(ReadUUID(xml, "Id"), xml.GetAttribute("Type"), xml.GetAttribute("WriterId"));
    });
}

void PWXMLWriterMarkupNode::ReadState(PWXML& xml, PWChangeTracker& tracker) {
    if (const PWXMLReadNode node{xml, "WriterMarkup"}) {
        tracker.SetTrackingState(ReadTrackingState(xml));
        tracker.GetWriterManager().UpdateWriter(kNoWriter);
    }
}

void PWXMLWriterMarkupNode::Write(PWXML& xml, const PWChangeTracker& tracker, const PWWriterMarkupTable& markup) {
    const PWXMLNewNode node(xml, "WriterMarkup");
    xml.SetAttribute("State", FormatWord(kStateWords, tracker.GetTrackingState()));
    // The table holds just the changes that this save wrote. With tracking off it is empty unless changes made
    // before are still marked, and their runs would otherwise name entries that the file does not hold: they
    // would open as plain text, a deletion as words never struck.
    for (const auto& [id, change] : markup) {
        const PWXMLNewNode entry(xml, "Markup");
        xml.SetAttribute("Id", id.ToString());
        xml.SetAttribute("Type", change.type);
        xml.SetAttribute("WriterId", change.writerID);
    }
}
