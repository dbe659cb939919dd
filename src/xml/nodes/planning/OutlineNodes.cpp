#include "xml/nodes/planning/OutlineNodes.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

namespace {

constexpr XMLWord<bool> kShowWords[] = {{"Show", true}, {"Hide", false}};

bool ReadShowsParagraphs(const PWXML& xml) {
    if (xml.HasAttribute("Paragraphs"))
        return ParseWord(kShowWords, xml.GetAttribute("Paragraphs")).value_or(true);
    return !ParseYesNo(xml.GetAttribute("Hidden"));
}

} // namespace

void PWXMLOutlinesReader::Read(PWXML& xml, PWSPText& text) {
    if (const PWXMLReadNode node{xml, "Outlines"}) {
        const PWNotificationCenter::ScopedIgnore silence;
        text.SetShowHiddenText(ReadShowsParagraphs(xml));
        text.SetShowStructureLines(ParseWord(kShowWords, xml.GetAttribute("StructureLines")).value_or(false));
    }
}

void PWXMLOutlinesWriter::WriteNode(PWXML& xml, const PWSPText& text) {
    const PWXMLNewNode node(xml, "Outlines");
    xml.SetAttribute("Paragraphs", FormatWord(kShowWords, text.ShowsHiddenText()));
    xml.SetAttribute("StructureLines", FormatWord(kShowWords, text.GetShowStructureLines()));
}

void PWXMLTargetScriptLengthNode::Read(PWXML& xml, PWScript& script) {
    if (const PWXMLReadNode node{xml, "TargetScriptLength"})
        script.SetTargetScriptLength(node.GetTextInt());
}

void PWXMLTargetScriptLengthNode::Write(PWXML& xml, const PWScript& script) {
    const PWXMLNewNode node(xml, "TargetScriptLength");
    xml.AddText(PWStringUtils::GetStringFromInt(script.GetTargetScriptLength()));
}
