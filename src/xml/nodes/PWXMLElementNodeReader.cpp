#include "xml/nodes/PWXMLElementNodeReader.h"

#include "script/PWScriptUtils.h"
#include "tables/SmallTables.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLFontAttributes.h"
#include "xml/values/PWXMLParagraphAttributes.h"
#include "xml/values/XMLValues.h"

#include <cmath>

namespace {

constexpr char kOutline4ElementName[] = "Outline 4";
constexpr int kMaxOutlineLevel = 1000;
/// Older files gave these no levels of their own.
constexpr std::string_view kRankedElements[] = {kOutline1ElementName, kNewActElementName, kEndOfActElementName,
                                                kOutline2ElementName, kSequenceElementName, kOutline3ElementName};

const PWElement* FindSameElement(const PWElementList& elements, const PWElement& wanted) {
    const auto found = std::ranges::find_if(elements, [&](const PWElement& element) {
        return element.GetElementType() == wanted.GetElementType() && element.GetDisplayName() == wanted.GetDisplayName();
    });
    return found == elements.end() ? nullptr : &*found;
}

} // namespace

void PWXMLElementNodeReader::ReadElementSettings() {
    mRead.clear();
    mXML.ForEachChild("ElementSettings", [this] { ReadItem(); });
    if (IsLegacyFormat(mXML))
        ConvertLegacyElements();
    CarryOverExistingElements();
    mExisting.swap(mRead);
}

void PWXMLElementNodeReader::ReadItem() {
    const std::string& name = mXML.GetAttribute("Type");
    // Paragraphs find their element by name, so a second definition of a name would stand for nothing.
    if (name.empty() || mRead.FindElementByName(name))
        return;
    PWElement element = FindTemplateElement(PWElement(name));
    if (mRead.FindElementByStyleSheetID(element.GetStyleSheetID()))
        element.GetParagraphSpec().SetStyleSheetID({});

    PWFontDesc font;
    ReadFontSpecElement(mXML, font);
    ApplyFontDesc(element.GetFontSpec(), font);
    ReadParagraphSpec(element);
    ReadBehavior(element);
    ReadOutline(element);
    mRead.push_back(std::move(element));
}

PWElement PWXMLElementNodeReader::FindTemplateElement(const PWElement& named) const {
    const PWElement* existing = FindSameElement(mExisting, named);
    return existing ? *existing : MakeNewElementTemplate(named.GetName());
}

PWElement PWXMLElementNodeReader::MakeNewElementTemplate(const std::string& name) const {
    const PWElement* action = mExisting.GetActionElement();
    PWElement element = action ? *action : PWElement();
    element.SetName(name);
    element.SetShortcutAndWinShortcut({});
    element.SetReturnKey(kActionElementName);
    element.SetPaginateAs(kActionElementName);
    element.GetParagraphSpec().SetStyleSheetID({});
    return element;
}

void PWXMLElementNodeReader::ReadParagraphSpec(PWElement& element) {
    const PWXMLReadNode node(mXML, "ParagraphSpec");
    PWParagraphDesc format = element.GetParagraphSpec();
    format.SetSpaceBeforeValid(false);
    PWXMLParagraphAttributes::ReadParagraphAttributes(mXML, format, element.GetName());
    if (format.IsSpaceBeforeValid()) {
        const double lineHeight = std::max(element.GetFontSpec().GetSize(), 1);
        format.SetSpaceBefore(static_cast<int>(std::lround(format.GetSpaceBefore() / lineHeight)));
    }
    element.GetParagraphSpec() = format;
}

void PWXMLElementNodeReader::ReadBehavior(PWElement& element) {
    const PWXMLReadNode node(mXML, "Behavior");
    const std::string& className = mXML.GetAttribute("PaginateAs");
    if (!className.empty())
        element.SetPaginateAs(className);
    if (IsOneOf(element.GetName(), kOutlineElementNames) &&
        (element.GetElementClass() == ElementType::General || IsOneOf(className, kOutlineElementNames)))
        element.SetPaginateAs(element.GetName() == kOutlineBodyElementName ? kOutlineBodyElementName : kOutlineElementName);

    // A shortcut that is stored as empty has been taken away, and must not come back from the template.
    if (const std::string& key = mXML.GetAttribute("Shortcut"); mXML.HasAttribute("Shortcut") && (key.empty() || !IsShortcutUsed(key)))
        element.SetShortcut(key);
    if (const std::string& key = mXML.GetAttribute("WinShortcut"); key.empty())
        element.SetWinShortcut(element.GetShortcut());
    else if (!IsWinShortcutUsed(key))
        element.SetWinShortcut(key);

    if (const std::string& next = mXML.GetAttribute("ReturnKey"); !next.empty())
        element.SetReturnKey(next);
    if (const std::string& next = mXML.GetAttribute("TabKey"); !next.empty())
        element.SetTabKey(next);
}

void PWXMLElementNodeReader::ReadOutline(PWElement& element) {
    const PWXMLReadNode node(mXML, "Outline");
    if (!mXML.GetAttribute("Level").empty()) {
        const bool movesIndent = element.GetElementClass() == ElementType::Outline && element.GetOutlineLevel() > OutlineLevel::LowestHeading;
        element.SetOutlineLevel(std::clamp(mXML.GetAttributeInt("Level"), PWXML::kNoNumber, kMaxOutlineLevel), false, movesIndent);
    }
    if (const std::string& canHide = mXML.GetAttribute("CanHide"); !canHide.empty())
        element.GetParagraphSpec().SetCanHide(ParseYesNo(canHide));
}

void PWXMLElementNodeReader::ConvertLegacyElements() {
    const bool gainsSummary = !mRead.FindElementByName(kSummaryElementName) && mExisting.FindElementByName(kSummaryElementName);
    const PWElement* existingNote = mExisting.FindElementByName(kNoteElementName);
    const bool hasNote = existingNote || mRead.FindElementByName(kNoteElementName);

    for (PWElement& element : mRead) {
        const std::string name = element.GetName();
        if (name == kOutlineBodyElementName && gainsSummary)
            element.SetName(kSummaryElementName);
        else if (name == kOutline4ElementName && hasNote)
            element.SetName(kNoteElementName);
        else if (name == kNoteElementName && existingNote)
            element = *existingNote;
        else if (IsOneOf(name, kRankedElements))
            element.SetOutlineLevel(PWElement::GetDefaultOutlineLevel(name));

        if (gainsSummary && element.GetReturnKey() == kOutlineBodyElementName)
            element.SetReturnKey(kSummaryElementName);
    }
}

void PWXMLElementNodeReader::CarryOverExistingElements() {
    const bool definesOutline = mRead.FindElementByClass(ElementType::Outline) != nullptr;
    for (const PWElement& element : mExisting) {
        const bool isReplaced = definesOutline && element.GetElementClass() == ElementType::Outline;
        if (!isReplaced && !FindSameElement(mRead, element))
            AppendElementCopy(element);
    }
}

void PWXMLElementNodeReader::AppendElementCopy(PWElement element) {
    if (IsShortcutUsed(element.GetShortcut()))
        element.SetShortcut({});
    if (IsWinShortcutUsed(element.GetWinShortcut()))
        element.SetWinShortcut({});
    if (const auto unique = PWScriptUtils::MakeUniqueElementName(mRead, element.GetName()); unique.changed)
        element.SetName(unique.name);
    mRead.push_back(std::move(element));
}

bool PWXMLElementNodeReader::IsShortcutUsed(const std::string& shortcut) const {
    return std::ranges::find(mRead, shortcut, &PWElement::GetShortcut) != mRead.end();
}

bool PWXMLElementNodeReader::IsWinShortcutUsed(const std::string& shortcut) const {
    return std::ranges::find(mRead, shortcut, &PWElement::GetWinShortcut) != mRead.end();
}
