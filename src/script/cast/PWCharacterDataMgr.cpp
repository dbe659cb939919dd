#include "script/cast/PWCharacterDataMgr.h"

#include "core/strings/PWStringUtils.h"
#include "script/elements/PWCharacterElement.h"
#include "script/text/PWSPText.h"
#include "script/typewise/ParagraphsOfType.h"

#include <algorithm>

PWCharacterDataMgr::PWCharacterDataMgr(PWSPText& text) : mText(text.weak_from_this()) {}

PWSPText* PWCharacterDataMgr::GetText() const {
    return static_cast<PWSPText*>(mText.lock().get());
}

void PWCharacterDataMgr::NoteSpeaker(std::string_view name) {
    // Until the cues are counted, the new one waits in the text with the others.
    if (!mCounted || name.empty())
        return;
    ++FindOrAdd(name).dialogues;
    Rank();
}

void PWCharacterDataMgr::AddName(std::string_view name) {
    CountCues();
    if (!name.empty())
        FindOrAdd(name);
}

const std::vector<PWCharacterDataMgr::Speaker>& PWCharacterDataMgr::GetRanking() {
    CountCues();
    return mSpeakers;
}

void PWCharacterDataMgr::CountCues() {
    PWSPText* text = GetText();
    if (mCounted || !text)
        return;
    mSpeakers.clear();
    for (const std::string& cue : GetParagraphsOfType(*text, ElementType::Character)) {
        if (const std::string name = PWCharacterElement::StripExtension(cue); !name.empty())
            ++FindOrAdd(name).dialogues;
    }
    Rank();
    mCounted = true;
}

PWCharacterDataMgr::Speaker& PWCharacterDataMgr::FindOrAdd(std::string_view name) {
    std::string capitals = PWStringUtils::Uppercased(name);
    const auto found = std::ranges::find(mSpeakers, capitals, &Speaker::name);
    return found == mSpeakers.end() ? mSpeakers.emplace_back(Speaker{std::move(capitals)}) : *found;
}

void PWCharacterDataMgr::Rank() {
    std::ranges::stable_sort(mSpeakers, std::greater(), &Speaker::dialogues);
}
