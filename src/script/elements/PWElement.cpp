#include "script/elements/PWElement.h"

#include "core/PWCoreUtils.h"
#include "core/PWImmortal.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "tables/keys/ElementStrings.h"

#include <algorithm>
#include <array>

namespace {

using enum ElementType;

struct StandardElement {
    ElementType type;
    std::string_view name;
    /// What stands for the type in `PaginateAs`.
    std::string_view className;
    int outlineLevel = OutlineLevel::Script;
    const PWStringID* displayName = nullptr;
    const PWStringID* label = nullptr;
};

constexpr std::array<StandardElement, 15> kStandardElements{{
    {General, kGeneralElementName, kGeneralElementName, 1, &strings::kElementGeneral},
    {SceneHeading, kSceneHeadingElementName, kSceneHeadingElementName, 2, &strings::kElementSceneHeading, &strings::kTypeLabelSceneHeading},
    {Action, kActionElementName, kActionElementName, 1, &strings::kElementAction, &strings::kTypeLabelAction},
    {Character, kCharacterElementName, kCharacterElementName, 1, &strings::kElementCharacter, &strings::kTypeLabelCharacter},
    {Parenthetical, kParentheticalElementName, kParentheticalElementName, 1, &strings::kElementParenthetical, &strings::kTypeLabelParenthetical},
    {Dialogue, kDialogueElementName, kDialogueElementName, 1, &strings::kElementDialogue, &strings::kTypeLabelDialogue},
    {Transition, kTransitionElementName, kTransitionElementName, 1, &strings::kElementTransition, &strings::kTypeLabelTransition},
    {Outline, kOutline1ElementName, kOutlineElementName, 7},
    {OutlineBody, kSummaryElementName, kOutlineBodyElementName, 0},
    {Act, kActElementName, kActElementName},
    {Shot, kShotElementName, kShotElementName},
    {CastList, kCastListElementName, kCastListElementName},
    {NewAct, kNewActElementName, kNewActElementName, 6},
    {Sequence, kSequenceElementName, kSequenceElementName, 4},
    {EndOfAct, kEndOfActElementName, kEndOfActElementName, 6},
}};

constexpr int kOutline2Level = 5;
constexpr double kLowestHeadingIndent = 1.375;
constexpr double kIndentPerLevel = 0.125;
/// What some writers of the stream left in place of a Tab target.
constexpr std::string_view kPlaceholderTabTarget = "dummy";

template <typename Value, typename Field>
const StandardElement* FindStandard(Field StandardElement::*field, const Value& value) {
    const auto found = std::ranges::find(kStandardElements, value, field);
    return found == kStandardElements.end() ? nullptr : &*found;
}

bool IsClass(ElementType type) {
    return type >= General && type <= OutlineBody;
}

ElementType TabTargetOf(ElementType type, bool shift, bool empty) {
    switch (type) {
    case SceneHeading:
        return shift ? Transition : Action;
    case Action:
        return !empty ? Action : shift ? SceneHeading : Character;
    case Character:
        return !empty ? Parenthetical : shift ? Action : Transition;
    case Parenthetical:
        return Dialogue;
    case Dialogue:
        return Parenthetical;
    case Transition:
        return shift ? Character : SceneHeading;
    case UserDefined:
    case Act:
    case Shot:
    case CastList:
        return Action;
    case NewAct:
        return SceneHeading;
    case EndOfAct:
        return NewAct;
    default:
        return General;
    }
}

} // namespace

const PWElement& PWElement::GetDefault() {
    return pw::Immortal<PWElement>();
}

std::string PWElement::GetStandardElementName(ElementType type) {
    const StandardElement* standard = FindStandard(&StandardElement::type, type);
    return std::string(standard ? standard->name : "");
}

std::string PWElement::GetStandardClassName(ElementType elementClass) {
    return std::string(IsClass(elementClass) ? FindStandard(&StandardElement::type, elementClass)->className : "");
}

ElementType PWElement::FindElementTypeByName(std::string_view className) {
    const StandardElement* standard = FindStandard(&StandardElement::className, className);
    return standard ? standard->type : Invalid;
}

int PWElement::GetDefaultOutlineLevel(std::string_view name) {
    if (const StandardElement* standard = FindStandard(&StandardElement::name, name))
        return standard->outlineLevel;
    if (name == kOutline2ElementName)
        return kOutline2Level;
    return name == kOutline3ElementName ? OutlineLevel::LowestHeading : OutlineLevel::Script;
}

std::string PWElement::GetStandardTabTarget(ElementType type, bool shift, bool paragraphEmpty) {
    const StandardElement& target = *FindStandard(&StandardElement::type, TabTargetOf(type, shift, paragraphEmpty));
    return target.displayName ? target.displayName->GetString() : std::string(target.name);
}

void PWElement::SetName(const std::string& name) {
    PWNameObject::SetName(name);
    ResolveElementType();
}

void PWElement::SetPaginateAs(std::string className) {
    mPaginateAs = std::move(className);
    ResolveElementType();
}

void PWElement::ResolveElementType() {
    const std::string name = GetName();
    const StandardElement* standard = FindStandard(&StandardElement::name, name);
    mType = standard ? standard->type : UserDefined;

    const ElementType named = FindElementTypeByName(mPaginateAs.empty() ? name : mPaginateAs);
    mClass = IsClass(named) ? named : Invalid;
}

std::string PWElement::GetDisplayName() const {
    const StandardElement* standard = FindStandard(&StandardElement::type, mType);
    return standard && standard->displayName ? standard->displayName->GetString() : GetName();
}

std::string PWElement::GetTypeLabel() const {
    const StandardElement* standard = FindStandard(&StandardElement::type, mType);
    return standard && standard->label ? standard->label->GetString() : PWStringUtils::Uppercased(GetName());
}

void PWElement::SetOutlineLevel(int level, bool adjustFontSize, bool adjustIndent) {
    if (adjustFontSize)
        AdjustFontSizeForLevel(level);
    mParagraph.SetOutlineLevel(level);
    if (adjustIndent) {
        const double inches = kLowestHeadingIndent - (level - OutlineLevel::LowestHeading) * kIndentPerLevel;
        mParagraph.SetLeftIndent(PWCoreUtils::InchesToPoints(inches));
    }
}

void PWElement::SetLeftIndent(int points) {
    mParagraph.SetLeftIndent(points);
    if (GetOutlineLevel() < OutlineLevel::LowestHeading)
        return;
    const int steps = PWCoreUtils::Round((kLowestHeadingIndent - PWCoreUtils::PointsToInches(points)) / kIndentPerLevel);
    mParagraph.SetOutlineLevel(std::clamp<int>(OutlineLevel::LowestHeading + steps, OutlineLevel::LowestHeading, OutlineLevel::HighestHeading));
}

int PWElement::AdjustFontSizeForLevel(int level) {
    const int size = mFont.GetSize();
    if (mClass == Outline)
        mFont.SetSize(size + level - GetOutlineLevel());
    return size;
}

std::string PWElement::GetTabTargetName(bool shift, bool paragraphEmpty) const {
    return mTabRule ? mTabRule(shift, paragraphEmpty) : GetStandardTabTarget(mType, shift, paragraphEmpty);
}

bool PWElement::TabRulesEqual(const PWElement& a, const PWElement& b) {
    const auto agree = [&](bool shift, bool empty) {
        return a.GetTabTargetName(shift, empty) == b.GetTabTargetName(shift, empty);
    };
    return agree(false, false) && agree(false, true) && agree(true, false) && agree(true, true);
}

bool PWElement::operator==(const PWElement& other) const {
    return IsSameName(other) && mFont == other.mFont && mParagraph == other.mParagraph && mShortcut == other.mShortcut &&
           mWinShortcut == other.mWinShortcut && mReturnKey == other.mReturnKey && mTabKey == other.mTabKey &&
           TabRulesEqual(*this, other) && mClass == other.mClass;
}

void PWElement::Read(PWIStream& stream) {
    PWNameObject::Read(stream);
    stream >> mFont >> mParagraph >> mReturnKey >> mPaginateAs >> mShortcut >> mWinShortcut >> mStoredTabTarget;
    ResolveElementType();
}

void PWElement::Write(PWOStream& stream) const {
    const bool hasTabTarget = !mStoredTabTarget.empty() && mStoredTabTarget != kPlaceholderTabTarget;
    PWNameObject::Write(stream);
    stream << mFont << mParagraph << mReturnKey << mPaginateAs << mShortcut << mWinShortcut
           << (hasTabTarget ? mStoredTabTarget : GetStandardTabTarget(mType, false, false));
}
