#include "script/elements/PWElementList.h"

#include "core/PWCoreUtils.h"
#include "core/fonts/FontNames.h"

#include <cstdint>

namespace {

/// Indents are in inches from the paper's left edge.
struct Definition {
    const char* name;
    const char* paginateAs = "";
    double left = 1.5;
    double right = 7.5;
    double firstLine = 0;
    int linesBefore = 1;
    std::int64_t style = PWStyleBits::Plain;
    PWAlignment alignment = PWAlignment::Left;
    bool startsPage = false;
    const char* onEnter = kActionElementName;
    const char* shortcut = "";
};

constexpr std::int64_t kCapitals = PWStyleBits::AllCaps;
constexpr std::int64_t kUnderlinedCapitals = PWStyleBits::AllCaps | PWStyleBits::Underline;

constexpr Definition OutlineHeading(const char* name) {
    return {.name = name, .paginateAs = kOutlineElementName, .style = PWStyleBits::Bold, .onEnter = kSummaryElementName};
}

// clang-format off
constexpr Definition kScreenplay[] = {
    {.name = kGeneralElementName, .linesBefore = 0, .onEnter = kGeneralElementName, .shortcut = "0"},
    {.name = kSceneHeadingElementName, .linesBefore = 2, .style = kCapitals, .shortcut = "1"},
    {.name = kActionElementName, .shortcut = "2"},
    {.name = kCharacterElementName, .left = 3.5, .right = 7.25, .style = kCapitals,
     .onEnter = kDialogueElementName, .shortcut = "3"},
    {.name = kParentheticalElementName, .left = 3.0, .right = 5.5, .firstLine = -0.1, .linesBefore = 0,
     .onEnter = kDialogueElementName, .shortcut = "4"},
    {.name = kDialogueElementName, .left = 2.5, .right = 6.0, .linesBefore = 0, .shortcut = "5"},
    {.name = kTransitionElementName, .left = 5.5, .right = 7.1, .style = kCapitals, .alignment = PWAlignment::Right,
     .onEnter = kSceneHeadingElementName, .shortcut = "6"},
    {.name = kShotElementName, .paginateAs = kSceneHeadingElementName, .style = kCapitals, .shortcut = "7"},
    {.name = kCastListElementName, .paginateAs = kActionElementName, .linesBefore = 0, .style = kCapitals,
     .shortcut = "8"},
    {.name = kNewActElementName, .paginateAs = kGeneralElementName, .linesBefore = 0, .style = kUnderlinedCapitals,
     .alignment = PWAlignment::Center, .startsPage = true, .onEnter = kSceneHeadingElementName},
    {.name = kEndOfActElementName, .paginateAs = kGeneralElementName, .linesBefore = 2, .style = kUnderlinedCapitals,
     .alignment = PWAlignment::Center, .onEnter = kNewActElementName},
    {.name = kSequenceElementName, .paginateAs = kGeneralElementName, .linesBefore = 2, .style = kCapitals,
     .alignment = PWAlignment::Center, .onEnter = kSceneHeadingElementName},
    OutlineHeading(kOutline1ElementName),
    OutlineHeading(kOutline2ElementName),
    OutlineHeading(kOutline3ElementName),
    {.name = kSummaryElementName, .paginateAs = kOutlineBodyElementName, .linesBefore = 0,
     .style = PWStyleBits::Italic, .onEnter = kSummaryElementName},
    {.name = kNoteElementName, .paginateAs = kOutlineBodyElementName, .style = PWStyleBits::Italic},
};
// clang-format on

PWElement MakeElement(const Definition& definition) {
    PWElement element(definition.name);
    element.SetPaginateAs(definition.paginateAs);
    element.SetReturnKey(definition.onEnter);
    element.SetTabKey(element.GetTabTargetName(false, false));
    element.SetShortcutAndWinShortcut(definition.shortcut);
    element.GetFontSpec() = PWFontSpec(fontnames::kCourier, PWFontSpec::kDefaultSize, definition.style);

    PWParagraphSpec& paragraph = element.GetParagraphSpec();
    paragraph.SetLeftIndent(PWCoreUtils::InchesToPoints(definition.left));
    paragraph.SetRightIndent(PWCoreUtils::InchesToPoints(definition.right));
    paragraph.SetFirstIndent(PWCoreUtils::InchesToPoints(definition.firstLine));
    paragraph.SetSpaceBefore(definition.linesBefore);
    paragraph.SetAlignment(definition.alignment);
    paragraph.SetNewPage(definition.startsPage);

    const bool isOutlineHeading = element.GetElementClass() == ElementType::Outline;
    paragraph.SetCanHide(isOutlineHeading || element.GetElementClass() == ElementType::OutlineBody);
    element.SetOutlineLevel(PWElement::GetDefaultOutlineLevel(definition.name), false, isOutlineHeading);
    return element;
}

} // namespace

void PWElementList::FillWithDefaultElements() {
    clear();
    for (const Definition& definition : kScreenplay)
        push_back(MakeElement(definition));
}
