#include "xml/nodes/PWXMLMacrosNode.h"

#include "script/elements/PWElementList.h"
#include "script/macros/PWMacroObject.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <sstream>

namespace {

/// Stands for no shortcut and for no element.
constexpr std::string_view kNone = "None";

constexpr XMLWord<PWMacroFlag> kFlags[] = {
    {"SmartReplace", PWMacroSmartReplace},
    {"Confirm", PWMacroConfirm},
    {"WordOnly", PWMacroWordOnly},
    {"MatchCase", PWMacroMatchCase},
};

std::string_view OrNone(std::string_view text) {
    return text.empty() ? kNone : text;
}

std::string ReadElementName(const PWXML& xml, std::string_view attribute, const PWElementList& elements) {
    const std::string& name = xml.GetAttribute(attribute);
    return name == kNone && !elements.FindElementByName(name) ? std::string() : name;
}

void ReadAlias(PWXML& xml, PWMacroObject& macro) {
    macro.SetAlias(xml.GetAttribute("Text"));
    std::uint32_t flags = 0;
    for (const auto& [name, flag] : kFlags) {
        if (ParseYesNo(xml.GetAttribute(name)))
            flags |= flag;
    }
    macro.SetFlags(flags);

    std::string activeIn;
    xml.ForEachChild("ActivateIn",
                     [&] { activeIn += xml.GetAttribute("Element") + PWMacroObject::kActivateInSeparator; });
    macro.SetActivateIn(std::move(activeIn));
}

std::vector<std::string> GetActiveElements(const PWMacroObject& macro, const PWElementList& elements) {
    std::vector<std::string> names;
    std::istringstream list(macro.GetActivateIn());
    for (std::string name; std::getline(list, name, PWMacroObject::kActivateInSeparator);) {
        if (!name.empty())
            names.push_back(name);
    }
    if (names.empty())
        std::ranges::transform(elements, std::back_inserter(names), &PWElement::GetName);
    return names;
}

void WriteAlias(PWXML& xml, const PWMacroObject& macro, const PWElementList& elements) {
    const PWXMLNewNode node(xml, "Alias");
    xml.SetAttribute("Text", macro.GetAlias());
    for (const auto& [name, flag] : kFlags)
        xml.SetAttribute(name, FormatYesNo(macro.HasFlag(flag)));
    for (const std::string& name : GetActiveElements(macro, elements)) {
        const PWXMLNewNode item(xml, "ActivateIn");
        xml.SetAttribute("Element", name);
    }
}

} // namespace

void PWXMLMacrosNode::ReadMacros(PWXML& xml, std::vector<PWMacroObject>& macros, const PWElementList& elements) {
    const PWXMLReadNode node(xml, "Macros");
    if (!node)
        return;
    macros.clear();
    xml.ForEachChild("Macro", [&] {
        PWMacroObject& macro = macros.emplace_back();
        macro.SetName(xml.GetAttribute("Name"));
        macro.SetShortcut(xml.GetAttribute("Shortcut"));
        macro.SetElement(ReadElementName(xml, "Element", elements));
        macro.SetText(xml.GetAttribute("Text"));
        macro.SetTransition(ReadElementName(xml, "Transition", elements));
        if (const PWXMLReadNode alias{xml, "Alias"})
            ReadAlias(xml, macro);
    });
}

void PWXMLMacrosNode::WriteMacros(PWXML& xml, const std::vector<PWMacroObject>& macros, const PWElementList& elements) {
    const PWXMLNewNode list(xml, "Macros");
    for (const PWMacroObject& macro : macros) {
        const PWXMLNewNode item(xml, "Macro");
        xml.SetAttribute("Name", macro.GetName());
        xml.SetAttribute("Shortcut", OrNone(macro.GetShortcutText()));
        xml.SetAttribute("Element", OrNone(macro.GetElement()));
        xml.SetAttribute("Text", macro.GetText());
        xml.SetAttribute("Transition", OrNone(macro.GetTransition()));
        WriteAlias(xml, macro, elements);
    }
}
