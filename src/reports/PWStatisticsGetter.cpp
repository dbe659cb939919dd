#include "reports/PWStatisticsGetter.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "core/strings/PWWordScanner.h"
#include "reports/ReportHeadings.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/elements/PWCharacterElement.h"
#include "script/elements/PWElement.h"
#include "script/elements/PWSceneHeading.h"
#include "script/scenes/PWScene.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"

#include <algorithm>

namespace {

constexpr std::string_view kTrimmed = ".?!,;\r";

int Share(int part, int whole) {
    return whole > 0 ? static_cast<int>(static_cast<double>(part) / whole * 100.0) : 0;
}

} // namespace

const std::vector<std::string>& PWStatisticsGetter::GetProfanityList() {
    static const std::vector<std::string> words{
        "Fuck",   "Shit",         "Damn",  "Ass",    "Cunt",    "Pussy",    "Cock",    "Dick",      "Dildo",  "Tits",
        "Crap",   "Motherfucker", "Bitch", "Mofo",   "Asshole", "Bullshit", "Fart",    "Cum",       "Fucked", "Farted",
        "Damnit", "Crapped",      "Piss",  "Pissed", "Fucking", "Fucker",   "Crapper", "Cocksucker"};
    return words;
}

std::vector<std::string> PWStatisticsGetter::GetWords(const PWSPText& text, int start, int end) {
    std::vector<std::string> words;
    const PWWordScanner scanner(text);
    for (PWWordScanner::Word word = scanner.NextWord(start); word.found && word.start < end;
         word = scanner.NextWord(word.end)) {
        std::string_view kept = word.text;
        while (!kept.empty() && kTrimmed.find(kept.front()) != std::string_view::npos)
            kept.remove_prefix(1);
        while (!kept.empty() && kTrimmed.find(kept.back()) != std::string_view::npos)
            kept.remove_suffix(1);
        if (!kept.empty())
            words.emplace_back(kept);
        if (word.end <= word.start)
            break;
    }
    return words;
}

int PWStatisticsGetter::GetStepCount() {
    return mText.GetLength();
}

bool PWStatisticsGetter::DoStep(int& position) {
    if (position >= mText.GetLength()) {
        BuildResult();
        return false;
    }
    for (int read = 0; read < kParagraphsPerStep; ++read) {
        if (!ReadNextParagraph()) {
            position = mText.GetLength();
            break;
        }
        Tally();
        position = mParagraph.end;
    }
    return true;
}

bool PWStatisticsGetter::ReadNextParagraph() {
    int offset = 0;
    if (mStarted) {
        if (mParagraph.end >= mText.GetLength())
            return false;
        offset = mParagraph.end;
    }
    mStarted = true;
    const PWRange range = mText.ResolveRange(PWParagraphRangeSpec(PWRangeSpec(offset)));
    if (range.end <= range.start && mParagraph.end != 0 && range.start <= mParagraph.start)
        return false;

    Paragraph next;
    next.start = range.start;
    next.end = std::max(range.end, range.start + 1);
    next.element = mText.FindElement(range.start);
    const ElementType type = next.element ? next.element->GetElementType() : ElementType::Invalid;
    next.type = static_cast<int>(type);
    next.previousSpeaker = type == ElementType::SceneHeading ? std::string() : mParagraph.currentSpeaker;
    if (type == ElementType::Character) {
        const PWRange name = mText.ResolveRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(offset)));
        next.currentSpeaker =
            PWStringUtils::Uppercased(PWCharacterElement::StripExtension(mText.GetText(PWRangeSpec(name))));
    } else {
        next.currentSpeaker = mParagraph.currentSpeaker;
    }
    next.inDialogue =
        type == ElementType::Character || type == ElementType::Dialogue || type == ElementType::Parenthetical;
    next.page = mText.GetPageNumberAt(PWTextPosition(range.start));
    next.words = GetWords(mText, range.start, range.end);
    if (type == ElementType::Dialogue)
        next.speechWords = static_cast<int>(next.words.size()) + mParagraph.speechWords;
    else if (type == ElementType::Parenthetical)
        next.speechWords = mParagraph.speechWords;
    mParagraph = std::move(next);
    return true;
}

bool PWStatisticsGetter::IsCounted() const {
    // An outline paragraph is a note to the writer while it shows among the script's own.
    return mParagraph.type != static_cast<int>(ElementType::Outline) || !mText.ShowsHiddenText();
}

void PWStatisticsGetter::Tally() {
    const auto type = static_cast<ElementType>(mParagraph.type);
    const int words = static_cast<int>(mParagraph.words.size());
    if (type == ElementType::SceneHeading)
        TallySceneHeading();
    if (IsCounted()) {
        ++mParagraphs;
        mWords += words;
        if (mScene >= 0)
            mScenes[static_cast<std::size_t>(mScene)].words += words;
    }
    const std::string& speaker = mParagraph.currentSpeaker;
    if (type == ElementType::Character) {
        CharacterTally& tally = mCharacters[speaker];
        ++tally.speeches;
        ++mCues;
        if (mScene >= 0)
            ++tally.perScene[mScene];
        const std::string& previous = mParagraph.previousSpeaker;
        if (!previous.empty() && previous != speaker) {
            CharacterTally& other = mCharacters[previous];
            if (tally.lastScene != kNoScene && tally.lastScene == other.lastScene) {
                ++tally.partners[previous];
                ++other.partners[speaker];
            }
        }
    } else if (type == ElementType::Dialogue && !speaker.empty()) {
        CharacterTally& tally = mCharacters[speaker];
        tally.dialogueWords += words;
        if (mParagraph.speechWords > kLongSpeechWords)
            tally.longSpeechPages.push_back(mParagraph.page);
    }
    if (IsCounted() && mParagraph.element) {
        const std::string name = mParagraph.element->GetName();
        ++mElementParagraphs[name];
        mElementWords[name] += words;
    }
    for (const std::string& word : mParagraph.words) {
        const auto& list = GetProfanityList();
        const auto entry = std::ranges::find_if(list, [&](const std::string& bad) {
            return bad.size() == word.size() && PWStringUtils::EqualsNoCase(bad, word);
        });
        if (entry == list.end())
            continue;
        ProfanityTally& tally = mProfanity[*entry];
        ++tally.uses;
        if (mParagraph.inDialogue && !speaker.empty())
            tally.speakers.insert(speaker);
        tally.pages.insert(mParagraph.page);
    }
}

void PWStatisticsGetter::TallySceneHeading() {
    ++mScene;
    const PWRange heading =
        mText.ResolveRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(mParagraph.start)));
    mScenes.push_back(
        {std::to_string(mScene), mText.GetText(PWRangeSpec(heading), kWithoutEmbeds), 0, mParagraph.page});
    const PWScene scene = mText.GetScript()->GetScene(mScene);
    for (const PWCastMember& member : scene.GetCastList()) {
        CharacterTally& tally = mCharacters[member.GetName()];
        tally.lastScene = mScene;
        if (!PWSceneCharacterUtils::IsSpeakingInScene(member.GetName(), scene)) {
            ++tally.nonSpeakingScenes;
            ++tally.perScene[mScene];
        }
    }
}

void PWStatisticsGetter::BuildResult() {
    PWScriptStatistics result;
    result.words = mWords;
    result.paragraphs = mParagraphs;
    for (const PWElement& element : mText.GetScript()->GetElementList()) {
        const std::string name = element.GetName();
        const auto paragraphs = mElementParagraphs.find(name);
        const auto words = mElementWords.find(name);
        result.elementCounts.push_back(paragraphs == mElementParagraphs.end() ? 0 : paragraphs->second);
        result.elementWordShares.push_back(words == mElementWords.end() ? 0 : Share(words->second, mWords));
    }

    // Scenes at one place are found by grouping once; a heading without a place is at none.
    const std::string introSeparator = pw::reports::GetIntroSeparator(mText);
    const std::string timeSeparator = pw::reports::GetTimeSeparator(mText);
    std::vector<std::string> locations;
    std::map<std::string, std::vector<std::size_t>> byLocation;
    // Each scene's line in the lists of the others at its place is written once, however many lists it is in.
    std::vector<std::string> sameLocationLines(mScenes.size());
    const std::string onPage = " " + strings::kStatisticsOnPage.GetString();
    for (std::size_t index = 0; index < mScenes.size(); ++index) {
        locations.push_back(PWSceneHeading::ExtractLocation(mScenes[index].heading, introSeparator, timeSeparator));
        if (!locations.back().empty()) {
            byLocation[locations.back()].push_back(index);
            sameLocationLines[index] = mScenes[index].heading + onPage + mText.FormatNumberLabel(mScenes[index].page);
        }
    }
    for (std::size_t index = 0; index < mScenes.size(); ++index) {
        const SceneTally& tally = mScenes[index];
        PWSceneStatistics scene{tally.heading, tally.words, {}, tally.page, {}};
        for (const auto& [name, character] : mCharacters) {
            const auto count = character.perScene.find(static_cast<int>(index));
            if (count != character.perScene.end() && count->second > 0)
                scene.characters.push_back(name);
        }
        if (!locations[index].empty()) {
            const std::vector<std::size_t>& here = byLocation[locations[index]];
            scene.sameLocation.reserve(here.size() - 1);
            for (const std::size_t other : here) {
                if (other != index)
                    scene.sameLocation.push_back(sameLocationLines[other]);
            }
        }
        result.scenes.push_back(std::move(scene));
    }

    for (const auto& [word, tally] : mProfanity)
        result.profanity.push_back({word, tally.uses, tally.speakers, tally.pages});

    const auto dialogue = mElementWords.find(kDialogueElementName);
    const int dialogueWords = dialogue == mElementWords.end() ? 0 : dialogue->second;
    for (const auto& [name, tally] : mCharacters) {
        PWCharacterStatistics character;
        character.name = name;
        character.nonSpeakingScenes = tally.nonSpeakingScenes;
        character.dialogueWords = tally.dialogueWords;
        character.speeches = tally.speeches;
        character.speechShare = Share(tally.speeches, mCues);
        character.dialogueShare = Share(tally.dialogueWords, dialogueWords);
        for (const int page : tally.longSpeechPages) {
            if (character.longSpeechPages.empty() || character.longSpeechPages.back() != page)
                character.longSpeechPages.push_back(page);
        }
        int most = 0;
        for (const auto& [partner, count] : tally.partners) {
            if (count > most) {
                most = count;
                character.partner = partner;
            }
        }
        for (const auto& [scene, count] : tally.perScene) {
            if (count > 0 && scene >= 0 && scene < static_cast<int>(mScenes.size()))
                character.scenes.push_back({mScenes[static_cast<std::size_t>(scene)].heading,
                                            mScenes[static_cast<std::size_t>(scene)].page, count});
        }
        result.characters.push_back(std::move(character));
    }
    mResult = std::move(result);
}
