#pragma once

#include "platform/progress/PWIncrementalActionTaker.h"

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

class PWElement;
class PWSPText;

/// A scene in which a character is present, and how often the character speaks there (1 for being there silently).
struct PWCharacterSceneEntry {
    std::string heading;
    int page = 0;
    int count = 0;
};

struct PWCharacterStatistics {
    std::string name;
    int nonSpeakingScenes = 0;
    int dialogueWords = 0;
    int speeches = 0;
    /// Percentages, truncated.
    int speechShare = 0;
    int dialogueShare = 0;
    std::vector<PWCharacterSceneEntry> scenes;
    /// Page indices of speeches of over a hundred words, without repeats in a row.
    std::vector<int> longSpeechPages;
    /// Who most often speaks just before or after the character in a scene; empty when nobody does.
    std::string partner;
};

struct PWSceneStatistics {
    std::string heading;
    int words = 0;
    /// In name order.
    std::vector<std::string> characters;
    int page = 0;
    /// One line for each other scene at the same place.
    std::vector<std::string> sameLocation;
};

struct PWProfanityStatistics {
    std::string word;
    int uses = 0;
    std::set<std::string> speakers;
    std::set<int> pages;
};

/// What the statistics and character reports print of a script.
struct PWScriptStatistics {
    int words = 0;
    int paragraphs = 0;
    /// One of each for every element of the script's list, in its order.
    std::vector<int> elementCounts;
    std::vector<int> elementWordShares;
    std::vector<PWCharacterStatistics> characters;
    std::vector<PWSceneStatistics> scenes;
    std::vector<PWProfanityStatistics> profanity;
};

/// Gathers a script's statistics a hundred paragraphs at a time, reading dual dialogue as the text holds it.
/// Names are in capitals; maps and sets order their keys by bytes.
class PWStatisticsGetter : public PWIncrementalActionTaker {
public:
    explicit PWStatisticsGetter(PWSPText& text) : mText(text) {}

    [[nodiscard]] int GetStepCount() override;
    void End() override {}
    /// Complete once the getter has been stepped to its end.
    [[nodiscard]] PWScriptStatistics GetStatistics() const { return mResult; }

    /// The words of the list that are counted, as they are reported.
    [[nodiscard]] static const std::vector<std::string>& GetProfanityList();
    /// A paragraph's words without the punctuation that ends or opens them.
    [[nodiscard]] static std::vector<std::string> GetWords(const PWSPText& text, int start, int end);

protected:
    bool DoStep(int& position) override;

private:
    static constexpr int kNoScene = INT_MIN;

    struct Paragraph {
        int start = INT_MAX;
        int end = 0;
        const PWElement* element = nullptr;
        int type = 0;
        std::vector<std::string> words;
        std::string previousSpeaker;
        std::string currentSpeaker;
        bool inDialogue = false;
        int page = 0;
        int speechWords = 0;
    };
    struct SceneTally {
        std::string number;
        std::string heading;
        int words = 0;
        int page = 0;
    };
    struct CharacterTally {
        int speeches = 0;
        int nonSpeakingScenes = 0;
        int dialogueWords = 0;
        std::map<int, int> perScene;
        std::map<std::string, int> partners;
        std::vector<int> longSpeechPages;
        int lastScene = kNoScene;
    };
    struct ProfanityTally {
        int uses = 0;
        std::set<std::string> speakers;
        std::set<int> pages;
    };

    [[nodiscard]] bool ReadNextParagraph();
    void Tally();
    void TallySceneHeading();
    void BuildResult();
    [[nodiscard]] bool IsCounted() const;

    static constexpr int kParagraphsPerStep = 100;
    static constexpr int kLongSpeechWords = 100;

    PWSPText& mText;
    PWScriptStatistics mResult;
    int mWords = 0;
    int mParagraphs = 0;
    int mCues = 0;
    std::vector<SceneTally> mScenes;
    std::map<std::string, CharacterTally> mCharacters;
    std::map<std::string, int> mElementParagraphs;
    std::map<std::string, int> mElementWords;
    std::map<std::string, ProfanityTally> mProfanity;
    Paragraph mParagraph;
    bool mStarted = false;
    int mScene = -1;
};
