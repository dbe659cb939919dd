#include "navigator/controllers/PWNavCharactersController.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/NavigatorNotifications.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/PWApp.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/cast/PWCastDataGatherer.h"
#include "script/cast/PWCastList.h"
#include "script/cast/PWFilterSets.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace {

constexpr char kTraitKey[] = "Trait";
constexpr char kCountKey[] = "Count";
constexpr char kMinimumName[] = "MIN";
constexpr char kInclusivityCategory[] = "Inclusivity";
/// How much lighter each inner slice of one outer value is than the one before.
constexpr int kLighterStep = 0x1A1A;

using Slices = std::vector<PXPFPieChartSlice>;
using Counts = std::unordered_map<std::string, double>;

/// An empty value first; then by count, and equal counts by value.
std::vector<std::pair<std::string, double>> Ordered(const Counts& counts) {
    std::vector<std::pair<std::string, double>> ordered(counts.begin(), counts.end());
    std::ranges::sort(ordered, [](const auto& a, const auto& b) {
        if (a.first.empty() != b.first.empty())
            return a.first.empty();
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return ordered;
}

/// A ring of one slice gets a second, empty one.
void Close(Slices& ring) {
    if (ring.size() == 1)
        ring.push_back({0, PWColor::kBlack, ""});
}

PWColor Lighter(const PWColor& colour) {
    const auto channel = [](int value) { return std::min(value + kLighterStep, PWColor::kMaxChannel); };
    return PWColor(channel(colour.GetRed()), channel(colour.GetGreen()), channel(colour.GetBlue()));
}

PWNavCharactersController::Charts BuildCharts(bool twoTraits, const Counts& outer,
                                              const std::unordered_map<std::string, Counts>& inner) {
    const auto& palette = PWNavCharactersController::GetPalette();
    PWNavCharactersController::Charts charts;
    std::size_t next = 1;
    for (const auto& [value, count] : Ordered(outer)) {
        PWColor colour = PWNavCharactersController::GetGrey();
        if (!value.empty()) {
            colour = palette[next];
            next = (next + 1) % palette.size();
        }
        charts[0].push_back({count, colour, value});
        if (!twoTraits)
            continue;
        for (const auto& [innerValue, innerCount] : Ordered(inner.at(value))) {
            if (innerValue.empty()) {
                charts[1].push_back({innerCount, PWNavCharactersController::GetGrey(), innerValue});
            } else {
                colour = Lighter(colour);
                charts[1].push_back({innerCount, colour, innerValue});
            }
        }
    }
    Close(charts[0]);
    Close(charts[1]);
    return charts;
}

bool SameAttribute(const std::string& a, const PWTraitAttribute& b) {
    return a.size() == b.GetText().size() && PWStringUtils::CompareNoCase(a, b.GetText()) == 0;
}

PWFilter MakeFilter(const std::string& key, int index, const std::string& name, const std::string& value) {
    return PWFilter(key, index, name, std::make_shared<PWFilter>(value));
}

} // namespace

const std::array<PWColor, 9>& PWNavCharactersController::GetPalette() {
    static const std::array<PWColor, 9> palette{
        PWColor(0xD7D7, 0x3030, 0x2727), PWColor(0x4545, 0x7575, 0xB4B4), PWColor(0xF4F4, 0x6D6D, 0x4343),
        PWColor(0x7474, 0xADAD, 0xD1D1), PWColor(0xEDED, 0xAEAE, 0x6161), PWColor(0xABAB, 0xD9D9, 0xE9E9),
        PWColor(0xFEFE, 0xE0E0, 0x9090), PWColor(0xE0E0, 0xF3F3, 0xF8F8), PWColor(0xFFFF, 0xFFFF, 0xBFBF),
    };
    return palette;
}

const PWColor& PWNavCharactersController::GetGrey() {
    static const PWColor grey(52000, 52000, 52000);
    return grey;
}

PWNavCharactersController::PWNavCharactersController() {
    LoadCurrentFilterSet();
}

PWNavCharactersController::~PWNavCharactersController() {
    StopObserving();
}

PWScript* PWNavCharactersController::GetActiveScript() const {
    const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    return pane ? pane->GetScript() : nullptr;
}

const std::string& PWNavCharactersController::GetTrait(unsigned index) const {
    static const std::string none;
    return index < mTraitName.size() ? mTraitName[index] : none;
}

const PWTraitAttribute& PWNavCharactersController::GetTraitAttribute(unsigned index) const {
    static const PWTraitAttribute none;
    return index < mAttribute.size() ? mAttribute[index] : none;
}

std::vector<std::string> PWNavCharactersController::GetTraits() const {
    const PWScript* script = GetActiveScript();
    return script ? script->GetTraitManager().GetTraitNames() : std::vector<std::string>();
}

std::vector<PWTraitAttribute> PWNavCharactersController::GetTraitAttributes(const std::string& traitName) const {
    const PWScript* script = GetActiveScript();
    return script ? script->GetTraitManager().GetAttributesOfTrait(traitName) : std::vector<PWTraitAttribute>();
}

// ---- Choices

void PWNavCharactersController::SetTrait(unsigned index, const std::string& traitName) {
    if (index >= mTraitName.size())
        return;
    const bool changed = mTraitName[index] != traitName;
    mTraitName[index] = traitName;
    LoadFilterSet(nullptr);
    Refresh();
    if (changed)
        PWAnalytics::TrackEvent(index == 0 ? "ChangeScenesAttr1" : "ChangeScenesAttr2", kInclusivityCategory);
}

void PWNavCharactersController::SetTraitAttribute(unsigned index, const PWTraitAttribute& attribute) {
    if (index >= mAttribute.size())
        return;
    const bool changed = !(mAttribute[index] == attribute);
    mAttribute[index] = attribute;
    SaveFilterSet();
    Refresh();
    if (changed)
        PWAnalytics::TrackEvent(index == 0 ? "ChangeTrait1" : "ChangeTrait2", kInclusivityCategory);
}

void PWNavCharactersController::SetTraitAttributeMinCount(unsigned count) {
    const bool changed = mMinCount != count;
    mMinCount = count;
    SaveFilterSet();
    Refresh();
    if (changed)
        PWAnalytics::TrackEvent("ChangeScenesNumber", kInclusivityCategory);
}

void PWNavCharactersController::SaveChanges() {
    if (IsSaveEnabled())
        SaveFilterSet();
}

void PWNavCharactersController::SetScriptPane(PWScriptPaneInterface* /*pane*/) {
    LoadCurrentFilterSet();
}

// ---- Filter sets

PWFilterSetManagerBase* PWNavCharactersController::GetFilterSetManager() const {
    PWScript* script = GetActiveScript();
    if (!script)
        return nullptr;
    if (PWFilterSetManagerBase* manager = script->GetFilterSetManager(kInclusivityFilterSets))
        return manager;
    return script->AddFilterSetManager(kInclusivityFilterSets, std::make_unique<PWNavCharacterFilterSetManager>());
}

PWFilterSet PWNavCharactersController::BuildCurrentFilterSet() const {
    return {MakeFilter(kTraitKey, 0, mTraitName[0], mAttribute[0].GetText()),
            MakeFilter(kTraitKey, 1, mTraitName[1], mAttribute[1].GetText()),
            MakeFilter(kCountKey, 0, kMinimumName, std::to_string(mMinCount))};
}

void PWNavCharactersController::SaveFilterSet() {
    if (PWFilterSetManagerBase* manager = GetFilterSetManager())
        manager->Store(BuildCurrentFilterSet());
}

void PWNavCharactersController::LoadCurrentFilterSet() {
    if (const PWFilterSetManagerBase* manager = GetFilterSetManager()) {
        LoadFilterSet(manager->GetCurrent());
    } else {
        LoadFilterSet(nullptr);
        Refresh();
    }
}

void PWNavCharactersController::LoadFilterSet(const PWFilterSet* set) {
    const PWFilterSetManagerBase* manager = GetFilterSetManager();
    if (!manager) {
        mTraitName = {};
        mAttribute = {};
        mMinCount = 1;
        return;
    }
    const PWFilterSet current = BuildCurrentFilterSet();
    if (!set)
        set = manager->Find(current);
    if (!set)
        return;
    for (const PWFilter& filter : *set) {
        const std::string* value = filter.match ? &filter.match->value : nullptr;
        if (filter.name == kTraitKey && filter.index >= 0 && filter.index <= 1) {
            const auto index = static_cast<std::size_t>(filter.index);
            mTraitName[index] = filter.value;
            if (value)
                mAttribute[index] = PWTraitAttribute(*value);
        } else if (filter.name == kCountKey && value) {
            // A count that does not read as one from 0 to 2^32 - 1 leaves the minimum as it was.
            long long count = -1;
            const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), count);
            if (error == std::errc() && end == value->data() + value->size() && count >= 0 &&
                count <= static_cast<long long>(UINT32_MAX))
                mMinCount = static_cast<std::uint32_t>(count);
        }
    }
}

// ---- The charts

void PWNavCharactersController::GatherCastData(PWScript& script) {
    PWCastDataGatherer gatherer(script.GetSharedText());
    mCastData = std::make_shared<std::vector<PWCastDataRecord>>(std::move(gatherer.GetRecords()));
    mCastDataScript = &script;
}

void PWNavCharactersController::Refresh() {
    PWScript* script = GetActiveScript();
    if (!script) {
        mCharacterCharts = {};
        mDialogueCharts = {};
        mSceneCharts = {};
        return;
    }
    if (mCastDataScript != script)
        mCastData.reset();
    if (!mCastData)
        return;
    {
        const PWNotificationCenter::ScopedIgnore quiet(true);
        BuildCharacterCharts(*script);
        BuildSceneCharts(*script);
    }
    if (PWApp::GetApp()) {
        // A shared script's traits are edited by the session, not from the charts.
        if (const PWScript* document = GetActiveDocumentScript()) {
            const PWSPText* text = document->GetText();
            const PWSPTextCommandDelegate* delegate = text ? text->GetCommandDelegate() : nullptr;
            SetControlsEnabled(!(delegate && delegate->IsInSession()));
        }
    }
}

void PWNavCharactersController::BuildCharacterCharts(const PWScript& script) {
    if (mTraitName[0].empty()) {
        mCharacterCharts = {};
        mDialogueCharts = {};
        return;
    }
    const PWTraitManager& traits = script.GetTraitManager();
    Counts characters;
    Counts dialogue;
    std::unordered_map<std::string, Counts> innerCharacters;
    std::unordered_map<std::string, Counts> innerDialogue;
    for (const PWCastDataRecord& record : *mCastData) {
        const std::string outer = traits.GetTraitValue(record.name, mTraitName[0]);
        const std::string inner = traits.GetTraitValue(record.name, mTraitName[1]);
        characters[outer] += 1;
        dialogue[outer] += record.dialogues;
        innerCharacters[outer][inner] += 1;
        innerDialogue[outer][inner] += record.dialogues;
    }
    const bool twoTraits = !mTraitName[1].empty() && mTraitName[1] != mTraitName[0];
    mCharacterCharts = BuildCharts(twoTraits, characters, innerCharacters);
    mDialogueCharts = BuildCharts(twoTraits, dialogue, innerDialogue);
}

void PWNavCharactersController::BuildSceneCharts(const PWScript& script) {
    const int scenes = script.GetSceneCount();
    mSceneCharts = {};
    if (mAttribute[0].IsEmpty() || scenes == 0)
        return;
    const PWTraitManager& traits = script.GetTraitManager();
    const bool twoAttributes = !mTraitName[1].empty() && mTraitName[1] != mTraitName[0] && !mAttribute[1].IsEmpty();
    int shownIn = 0;
    int spokenIn = 0;
    for (int index = 0; index < scenes; ++index) {
        std::uint32_t matching = 0;
        bool shown = false;
        bool spoken = false;
        for (const PWCastMember& member : script.GetScene(index).GetCastList()) {
            if (!SameAttribute(traits.GetTraitValue(member.GetName(), mTraitName[0]), mAttribute[0]))
                continue;
            if (twoAttributes && !SameAttribute(traits.GetTraitValue(member.GetName(), mTraitName[1]), mAttribute[1]))
                continue;
            // Only those who bring the count to the minimum, and beyond, count as speaking.
            if (++matching >= mMinCount) {
                shown = true;
                spoken = spoken || member.IsSpeaking();
            }
        }
        shownIn += shown ? 1 : 0;
        spokenIn += spoken ? 1 : 0;
    }
    const auto& palette = GetPalette();
    if (shownIn == 0) {
        mSceneCharts[0].push_back({0, GetGrey(), "Appearances"});
        return;
    }
    mSceneCharts[0] = {{static_cast<double>(scenes - shownIn), GetGrey(), ""},
                       {static_cast<double>(shownIn), palette[1], "Appearances"}};
    mSceneCharts[1].push_back({static_cast<double>(scenes - shownIn), GetGrey(), ""});
    if (shownIn != spokenIn)
        mSceneCharts[1].push_back(
            {static_cast<double>(shownIn - spokenIn), palette[2], "<" + std::to_string(mMinCount) + " Speaking"});
    if (spokenIn > 0)
        mSceneCharts[1].push_back({static_cast<double>(spokenIn), palette[0], "Speaking"});
}

// ---- Notifications

void PWNavCharactersController::StartObserving() {
    StartObservingNavigation();
    PWNotificationCenter& center = pw::Notifications();
    auto* self = static_cast<PWNavBottomPaneObserver*>(this);
    for (const std::string_view name : {notifications::kNavigatorSelectedCharacter, notifications::kTableCellUpdated,
                                        notifications::kCastReportDataGathered, notifications::kDocumentOpened})
        center.AddObserver(self, name);
}

void PWNavCharactersController::StopObserving() {
    pw::Notifications().RemoveObserver(static_cast<PWNavBottomPaneObserver*>(this));
}

void PWNavCharactersController::Notify(const PWNotification& notification) {
    PWNavBottomPaneObserver::Notify(notification);
    PWScript* script = GetActiveScript();
    if (!script)
        return;
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kNavigatorSelectedCharacter) {
        mSelectedCharacter = notification.GetMessageData();
    } else if (name == notifications::kTableCellUpdated) {
        Refresh();
    } else if (name == notifications::kCastReportDataGathered || name == notifications::kDocumentOpened) {
        GatherCastData(*script);
        Refresh();
    }
}
