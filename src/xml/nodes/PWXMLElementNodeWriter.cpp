#include "xml/nodes/PWXMLElementNodeWriter.h"

#include "script/elements/PWElementList.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLParagraphAttributes.h"
#include "xml/values/XMLValues.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void PWXMLElementNodeWriter::WriteElementSettings(const PWXMLPageColors& implied) {
    for (const PWElement& element : mElements) {
        const PWXMLNewNode node(mXML, "ElementSettings");
        // Paragraphs name their elements untranslated, and so must the definitions.
        mXML.SetAttribute("Type", element.GetName());
        WriteFontSpecElement(mXML, element.GetFontSpec(), implied);
        WriteParagraphSpec(element);
        WriteBehavior(element);
        WriteOutline(element);
    }
}

void PWXMLElementNodeWriter::WriteParagraphSpec(const PWElement& element) {
    const PWXMLNewNode node(mXML, "ParagraphSpec");
    PWParagraphDesc format = element.GetParagraphSpec();
    // In points, of which an element read from a damaged stream may have more than a number holds.
    const std::int64_t points = std::int64_t{format.GetSpaceBefore()} * element.GetFontSpec().GetSize();
    format.SetSpaceBefore(static_cast<int>(
        std::clamp<std::int64_t>(points, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    PWXMLParagraphAttributes::WriteParagraphAttributes(mXML, format, element.GetName());
}

void PWXMLElementNodeWriter::WriteBehavior(const PWElement& element) {
    const PWXMLNewNode node(mXML, "Behavior");
    // A class that has no name of the nine, such as "New Act", is kept as it was read: saved as none, it would read
    // back as another class.
    const std::string className = PWElement::GetStandardClassName(element.GetElementClass());
    mXML.SetAttribute("PaginateAs", className.empty() ? element.GetPaginateAs() : className);
    mXML.SetAttribute("Shortcut", element.GetShortcut());
    mXML.SetAttribute("WinShortcut", element.GetWinShortcut());
    mXML.SetAttribute("ReturnKey", element.GetReturnKey());
    mXML.SetAttribute("TabKey", element.GetTabKey());
}

void PWXMLElementNodeWriter::WriteOutline(const PWElement& element) {
    const PWXMLNewNode node(mXML, "Outline");
    mXML.SetAttribute("Level", element.GetOutlineLevel());
    mXML.SetAttribute("CanHide", FormatYesNo(element.GetParagraphSpec().GetCanHide()));
}
