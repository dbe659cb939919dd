#include "xml/values/PWXMLTabStopsNode.h"

#include "core/strings/PWStringUtils.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

namespace {

constexpr XMLWord<PWTabType> kTabTypes[] = {
    {"Left", PWTabType::Left},
    {"Center", PWTabType::Center},
    {"Right", PWTabType::Right},
    {"Decimal", PWTabType::Decimal},
};

} // namespace

std::vector<PWTabStop> PWXMLTabStopsNodeReader::Read(PWXML& xml) {
    std::vector<PWTabStop> stops;
    if (const PWXMLReadNode node{xml, "Tabstops"}) {
        xml.ForEachChild("Tabstop", [&] {
            const auto position = ParseInches(xml.GetAttribute("Position"));
            const auto type = ParseWord(kTabTypes, xml.GetAttribute("Type"));
            if (position && *position >= 0 && type)
                stops.emplace_back(*position, *type, true);
        });
    }
    return stops;
}

void PWXMLTabStopsNodeWriter::Write(PWXML& xml, const std::vector<PWTabStop>& stops) {
    if (stops.empty())
        return;
    const PWXMLNewNode list(xml, "Tabstops");
    for (const PWTabStop& stop : stops) {
        const PWXMLNewNode item(xml, "Tabstop");
        xml.SetAttribute("Position", PWStringUtils::GetInchesStringFromPoints(stop.GetPosition()));
        xml.SetAttribute("Type", FormatWord(kTabTypes, stop.GetType()));
    }
}
