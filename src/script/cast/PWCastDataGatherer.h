#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class PWSPText;

/// One character of a script, as the cast report and the Navigator count them.
struct PWCastDataRecord {
    /// In capitals.
    std::string name;
    /// The character's cues.
    int dialogues = 0;
    /// The offsets of the headings of the scenes in which the character has a cue.
    std::set<int> speakingScenes;
    /// The same, with the scenes whose cast lists the character without a speech.
    std::set<int> allScenes;
};

/// Counts each character's cues and scenes, a hundred paragraphs at a time. Cues in dual dialogue count too.
class PWCastDataGatherer {
public:
    enum class Start { Now, InSteps };

    /// `Now` gathers the whole text at once and orders the records as Typewise lists characters.
    explicit PWCastDataGatherer(const std::shared_ptr<PWSPText>& text, Start start = Start::Now);

    /// Reads on from the position, which becomes the end of the last paragraph read. Position 0 starts afresh.
    void GatherStep(int& position);
    void GatherAll();
    [[nodiscard]] const std::vector<PWCastDataRecord>& GetRecords() const { return mRecords; }
    [[nodiscard]] std::vector<PWCastDataRecord>& GetRecords() { return mRecords; }

    // Each keeps the order met among equals.
    void SortByName();
    void SortByScenesDescending();
    void SortByScenesAscending();
    void SortBySpeakingScenesDescending();
    void SortBySpeakingScenesAscending();
    /// By name, then by the number of cues, most first.
    void SortByDialogueFrequency();
    void SortByTypewisePrefs();

private:
    /// Null for an empty name.
    PWCastDataRecord* FindOrAddRecord(const std::string& name);
    void CountCue(const std::string& cue);
    void Reindex();

    static constexpr int kParagraphsPerStep = 100;
    static constexpr int kNoScene = -1;

    std::weak_ptr<PWSPText> mText;
    std::vector<PWCastDataRecord> mRecords;
    /// From names in capitals to their records.
    std::unordered_map<std::string, std::size_t> mIndex;
    int mCurrentScene = kNoScene;
};
