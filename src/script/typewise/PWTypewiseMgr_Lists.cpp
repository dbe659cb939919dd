#include "script/typewise/PWTypewiseMgr.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWParagraphDesc.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "script/cast/PWCastList.h"
#include "script/elements/PWCharacterElement.h"
#include "script/elements/PWSceneHeading.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/typewise/ParagraphsOfType.h"
#include "tables/keys/TypewiseStrings.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

std::string WithStraightQuotes(std::string text) {
    PWStringUtils::MakeStraightQuotes(text);
    return text;
}

/// What the program writes into cues and headings by itself is not for offering.
bool IsExcluded(const std::string& name, const PWSPText& text, TypewiseKind kind) {
    if (kind == TypewiseKind::Locations)
        return PWStringUtils::EqualsNoCase(name, strings::kNeverListedLocation.GetString());
    const PWMoreContinued* marks = text.GetMoreContinued();
    return kind == TypewiseKind::Extensions && marks &&
           PWStringUtils::EqualsNoCase(WithStraightQuotes(name), WithStraightQuotes(marks->GetDialogueTopText()));
}

void AddName(const std::string& name, PWSPText& text, TypewiseKind kind) {
    if (!IsExcluded(name, text, kind))
        AddTypewiseNameIfAbsent(name, *text.GetData().GetAdapter(kind));
}

ElementType GetSourceElement(TypewiseKind kind) {
    if (kind == TypewiseKind::Characters || kind == TypewiseKind::Extensions)
        return ElementType::Character;
    return kind == TypewiseKind::Transitions ? ElementType::Transition : ElementType::SceneHeading;
}

std::string ExtractPart(const std::string& paragraph, const PWTypewiseLists& lists, TypewiseKind kind) {
    switch (kind) {
    case TypewiseKind::Characters:
        return PWCharacterElement::StripExtension(paragraph);
    case TypewiseKind::Extensions:
        return PWCharacterElement::GetExtension(paragraph);
    case TypewiseKind::SceneIntros:
        return PWSceneHeading::ExtractIntro(paragraph, lists.sceneIntroSeparator);
    case TypewiseKind::Locations:
        return PWSceneHeading::ExtractLocation(paragraph, lists.sceneIntroSeparator, lists.timeOfDaySeparator);
    case TypewiseKind::TimesOfDay:
        return PWSceneHeading::ExtractTimeOfDay(paragraph, lists.timeOfDaySeparator);
    default:
        return PWTextElement::TrimBlanks(paragraph);
    }
}

/// The names that the script uses, the most used first. Letter case tells them apart.
std::vector<std::string> CollectNames(PWSPText& text, TypewiseKind kind) {
    std::vector<std::string> names;
    std::map<std::string, int> counts;
    for (const std::string& paragraph : GetParagraphsOfType(text, GetSourceElement(kind))) {
        if (std::string name = ExtractPart(paragraph, text.GetData(), kind); counts[name]++ == 0)
            names.push_back(std::move(name));
    }
    std::ranges::stable_sort(names, std::greater(), [&](const std::string& name) { return counts.at(name); });

    if (kind == TypewiseKind::Characters && text.GetScript()) {
        for (const PWCastMember& member : PWSceneCharacterUtils(*text.GetScript()).GetAllCharacters())
            names.push_back(member.GetName());
    }
    return names;
}

/// True when a name changed. An entry that comes to have the name of another gives way to it.
bool ReplaceInList(const std::string& oldText, const std::string& newText, PWNameListAdapter& list) {
    const auto isTaken = [&](const PWNameObject& name, int self) {
        for (int index = 0; index < list.GetCount(); ++index) {
            if (index != self && list.GetAt(index)->IsSameName(name))
                return true;
        }
        return false;
    };
    bool changed = false;
    for (int index = list.GetCount(); index-- > 0;) {
        std::string name = list.GetAt(index)->GetName();
        PWStringUtils::ReplaceWords(name, oldText, newText, /*matchCapitals*/ false, /*wholeWord*/ true,
                                    /*allowSuffix*/ true);
        if (name == list.GetAt(index)->GetName())
            continue;
        changed = true;
        if (name.empty() || isTaken(PWNameObject(name), index))
            list.RemoveAt(index);
        else
            list.GetAt(index)->SetName(name);
    }
    return changed;
}

} // namespace

void PWTypewiseMgr::AddCharacter(const std::string& name, PWSPText& text) {
    AddName(name, text, TypewiseKind::Characters);
}

void PWTypewiseMgr::AddCharacterFromList(const std::string& name, PWSPText& text,
                                         const std::vector<PWCharacter>& source) {
    if (name.empty() || text.GetData().FindCharacter(name))
        return;
    const PWCharacter plain(name);
    const auto known = std::ranges::find_if(source, [&](const PWCharacter& entry) { return entry.IsSameName(plain); });
    text.GetData().characters.push_back(known == source.end() ? plain : *known);
}

void PWTypewiseMgr::AddExtension(const std::string& extension, PWSPText& text) {
    AddName(extension, text, TypewiseKind::Extensions);
}

void PWTypewiseMgr::AddSceneIntro(const std::string& name, PWSPText& text) {
    AddName(name, text, TypewiseKind::SceneIntros);
}

void PWTypewiseMgr::AddLocation(const std::string& name, PWSPText& text) {
    AddName(name, text, TypewiseKind::Locations);
}

void PWTypewiseMgr::AddTimeOfDay(const std::string& name, PWSPText& text) {
    AddName(name, text, TypewiseKind::TimesOfDay);
}

void PWTypewiseMgr::AddTransition(const std::string& name, PWSPText& text) {
    AddName(name, text, TypewiseKind::Transitions);
}

namespace {

/// A scene heading counts as writing in the usage statistics, by its paragraph alone: none of its words go. A paragraph
/// with an identifier of its own is one event however often it is learnt; one without is an event each time.
void PostSceneHeadingWritten(const PWSPText& text) {
    const PWParagraphDesc format = text.GetParagraphDesc(PWSelectionRangeSpec());
    const bool identified = format.IsIdentifierValid() && !format.GetIdentifier().IsNil();
    pw::Notifications().PostNotification(
        PWAnalyticsMessage(std::string(notifications::kWritingActivity),
                           identified ? PWUUIDTools::UUIDToString(format.GetIdentifier()) : std::string(),
                           PWUUIDTools::UUIDToString(text.GetUUID()), "Element", "Scene Heading"));
}

} // namespace

void PWTypewiseMgr::LearnParagraph(const std::string& paragraph, PWSPText& text, ElementType type) {
    if (type == ElementType::Character) {
        const std::string name = PWCharacterElement::StripExtension(paragraph);
        AddCharacter(name, text);
        AddExtension(PWCharacterElement::GetExtension(paragraph), text);
        if (PWTypewiseMgr* manager = GetInstance())
            manager->OnSpeakerLearnt(text, name);
    } else if (type == ElementType::SceneHeading) {
        const PWSceneHeading heading(text, PWStringUtils::GetWStringFromUTF8(paragraph));
        AddLocation(heading.GetLocationPart(), text);
        AddSceneIntro(PWTextElement::TrimBlanks(heading.GetIntroPart()), text);
        AddTimeOfDay(PWTextElement::TrimBlanks(heading.GetTimePart()), text);
        PostSceneHeadingWritten(text);
    } else if (type == ElementType::Transition) {
        AddTransition(PWTextElement::TrimBlanks(paragraph), text);
    }
}

void PWTypewiseMgr::RebuildLists(PWSPText& text, TypewiseKind kind) {
    const PWWaitCursor waiting;
    for (const TypewiseKind each : kTypewiseKinds) {
        if (kind == each || kind == TypewiseKind::All)
            ReplaceList(text, CollectNames(text, each), each);
    }
}

void PWTypewiseMgr::ReplaceList(PWSPText& text, const std::vector<std::string>& names, TypewiseKind kind) {
    if (kind == TypewiseKind::Characters) {
        const std::vector<PWCharacter> former = std::exchange(text.GetData().characters, {});
        for (const std::string& name : names)
            AddCharacterFromList(name, text, former);
        if (PWTypewiseMgr* manager = GetInstance())
            manager->OnCharactersReplaced(text);
    } else if (kind != TypewiseKind::All) {
        for (const auto list = text.GetData().GetAdapter(kind); list->GetCount() > 0;)
            list->RemoveAt(list->GetCount() - 1);
        for (const std::string& name : names)
            AddName(name, text, kind);
    }
}

bool PWTypewiseMgr::IsKnownCharacter(const PWSPText& text, const std::string& name) {
    return text.GetData().FindCharacter(PWCharacterElement::StripExtension(name)) != nullptr;
}

void PWTypewiseMgr::ReplaceInCharacterNames(const std::string& oldText, const std::string& newText, PWSPText& text) {
    const auto characters = text.GetData().GetAdapter(TypewiseKind::Characters);
    if (!ReplaceInList(oldText, newText, *characters))
        return;
    characters->Sort(&PWNameObject::IsNameLess);
    if (PWTypewiseMgr* manager = GetInstance())
        manager->OnCharactersReplaced(text);
}

void PWTypewiseMgr::ReplaceInLists(const std::string& oldText, const std::string& newText, PWSPText& text) {
    for (const TypewiseKind kind : kTypewiseKinds) {
        if (kind != TypewiseKind::Characters)
            ReplaceInList(oldText, newText, *text.GetData().GetAdapter(kind));
    }
}

void PWTypewiseMgr::RestoreLists(PWSPText& text, const PWTypewiseLists& lists) {
    static_cast<PWTypewiseLists&>(text.GetData()) = lists;
    if (PWTypewiseMgr* manager = GetInstance())
        manager->OnCharactersReplaced(text);
}
