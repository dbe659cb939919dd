#include "script/cast/PWCastDataGatherer.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/elements/PWCharacterElement.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"

#include <algorithm>

PWCastDataGatherer::PWCastDataGatherer(const std::shared_ptr<PWSPText>& text, Start start) : mText(text) {
    if (start == Start::Now) {
        GatherAll();
        SortByTypewisePrefs();
    }
}

void PWCastDataGatherer::GatherAll() {
    const std::shared_ptr<PWSPText> text = mText.lock();
    for (int position = 0; text && position < text->GetLength();) {
        const int before = position;
        GatherStep(position);
        if (position <= before)
            break;
    }
}

void PWCastDataGatherer::GatherStep(int& position) {
    const std::shared_ptr<PWSPText> text = mText.lock();
    if (!text)
        return;
    if (position == 0) {
        mRecords.clear();
        mIndex.clear();
        mCurrentScene = kNoScene;
    }
    PWScript* script = text->GetScript();
    const int length = text->GetLength();
    for (int read = 0; read < kParagraphsPerStep && position < length; ++read) {
        const PWRange paragraph = text->ResolveRange(PWParagraphRangeSpec(PWRangeSpec(position)));
        switch (text->GetElementType(position)) {
        case ElementType::SceneHeading:
            mCurrentScene = paragraph.start;
            if (script) {
                for (const PWCastMember& member : PWScene(text.get(), paragraph.start).GetCastList()) {
                    if (PWCastDataRecord* record = member.IsSpeaking() ? nullptr : FindOrAddRecord(member.GetName()))
                        record->allScenes.insert(mCurrentScene);
                }
            }
            break;
        default:
            text->VisitSpokenCues(paragraph, [this](const std::string& cue) { CountCue(cue); });
            break;
        }
        if (paragraph.end <= position)
            break;
        position = paragraph.end;
    }
}

void PWCastDataGatherer::CountCue(const std::string& cue) {
    PWCastDataRecord* record = FindOrAddRecord(PWCharacterElement::StripExtension(cue));
    if (!record)
        return;
    ++record->dialogues;
    if (mCurrentScene != kNoScene) {
        record->speakingScenes.insert(mCurrentScene);
        record->allScenes.insert(mCurrentScene);
    }
}

PWCastDataRecord* PWCastDataGatherer::FindOrAddRecord(const std::string& name) {
    std::string key = name;
    PWStringUtils::Trim(key);
    if (key.empty())
        return nullptr;
    PWStringUtils::ToUpper(key);
    const auto [found, added] = mIndex.try_emplace(key, mRecords.size());
    if (added)
        mRecords.push_back({key, 0, {}, {}});
    return &mRecords[found->second];
}

void PWCastDataGatherer::Reindex() {
    mIndex.clear();
    for (std::size_t index = 0; index < mRecords.size(); ++index)
        mIndex.emplace(mRecords[index].name, index);
}

void PWCastDataGatherer::SortByName() {
    std::ranges::stable_sort(mRecords, {}, &PWCastDataRecord::name);
    Reindex();
}

void PWCastDataGatherer::SortByScenesDescending() {
    std::ranges::stable_sort(mRecords, std::greater{}, [](const auto& record) { return record.allScenes.size(); });
    Reindex();
}

void PWCastDataGatherer::SortByScenesAscending() {
    std::ranges::stable_sort(mRecords, std::less{}, [](const auto& record) { return record.allScenes.size(); });
    Reindex();
}

void PWCastDataGatherer::SortBySpeakingScenesDescending() {
    std::ranges::stable_sort(mRecords, std::greater{},
                             [](const auto& record) { return record.speakingScenes.size(); });
    Reindex();
}

void PWCastDataGatherer::SortBySpeakingScenesAscending() {
    std::ranges::stable_sort(mRecords, std::less{}, [](const auto& record) { return record.speakingScenes.size(); });
    Reindex();
}

void PWCastDataGatherer::SortByDialogueFrequency() {
    SortByName();
    std::ranges::stable_sort(mRecords, std::greater{}, &PWCastDataRecord::dialogues);
    Reindex();
}

void PWCastDataGatherer::SortByTypewisePrefs() {
    const PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance();
    if (!typewise)
        return;
    if (typewise->sortCharactersByDialogues)
        SortByDialogueFrequency();
    else if (typewise->listSortOrder == PWTypewiseMgr::kSortByName)
        SortByName();
}
