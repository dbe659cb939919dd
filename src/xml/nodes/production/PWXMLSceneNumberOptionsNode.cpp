#include "xml/nodes/production/PWXMLSceneNumberOptionsNode.h"

#include "core/strings/PWStringUtils.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLFontAttributes.h"
#include "xml/values/XMLValues.h"

namespace {

constexpr XMLWord<SceneNumberScheme> kSchemeWords[] = {
    {"1A", SceneNumberScheme::LettersAfter},
    {"A2", SceneNumberScheme::LettersBefore},
};

} // namespace

void PWXMLSceneNumberOptionsNode::Read(PWXML& xml, PWSceneNumberMgr& numbers) {
    const PWXMLReadNode node(xml, "SceneNumberOptions");
    if (!node)
        return;
    if (const auto scheme = ParseWord(kSchemeWords, xml.GetAttribute("NumberScheme")))
        numbers.SetNumberingScheme(*scheme);
    numbers.SetShowOnLeft(ParseYesNo(xml.GetAttribute("ShowNumbersOnLeft"), numbers.GetShowOnLeft()));
    numbers.SetShowOnRight(ParseYesNo(xml.GetAttribute("ShowNumbersOnRight"), numbers.GetShowOnRight()));
    numbers.SetLeftLocation(ReadDistance(xml, "LeftLocation").value_or(numbers.GetLeftLocation()));
    numbers.SetRightLocation(ReadDistance(xml, "RightLocation").value_or(numbers.GetRightLocation()));
    numbers.SetFontSpec(ReadFontOver(xml, numbers.GetFontSpec()));
}

void PWXMLSceneNumberOptionsNode::Write(PWXML& xml, const PWSceneNumberMgr& numbers) {
    const PWXMLNewNode node(xml, "SceneNumberOptions");
    if (const std::string_view scheme = FormatWord(kSchemeWords, numbers.GetNumberingScheme()); !scheme.empty())
        xml.SetAttribute("NumberScheme", scheme);
    xml.SetAttribute("ShowNumbersOnLeft", FormatYesNo(numbers.GetShowOnLeft()));
    xml.SetAttribute("ShowNumbersOnRight", FormatYesNo(numbers.GetShowOnRight()));
    xml.SetAttribute("LeftLocation", PWStringUtils::GetInchesStringFromPoints(numbers.GetLeftLocation()));
    xml.SetAttribute("RightLocation", PWStringUtils::GetInchesStringFromPoints(numbers.GetRightLocation()));
    WriteFontSpecElement(xml, numbers.GetFontSpec());
}
