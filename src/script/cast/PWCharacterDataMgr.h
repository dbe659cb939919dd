#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PWSPText;
class PWStyledText;

/// Ranks the characters of one text by how often they speak. The cues are counted when a ranking is first wanted,
/// and from then on the manager is told of new ones.
class PWCharacterDataMgr {
public:
    struct Speaker {
        /// In capitals.
        std::string name;
        int dialogues = 0;
    };

    explicit PWCharacterDataMgr(PWSPText& text);

    /// Null once the text is gone.
    [[nodiscard]] PWSPText* GetText() const;
    /// Has the cues counted afresh.
    void Reload() { mCounted = false; }
    void NoteSpeaker(std::string_view name);
    /// A new name ranks last, with no dialogue.
    void AddName(std::string_view name);
    /// Those who speak most come first; equals stay in the order in which they were met.
    [[nodiscard]] const std::vector<Speaker>& GetRanking();

private:
    void CountCues();
    Speaker& FindOrAdd(std::string_view name);
    void Rank();

    std::weak_ptr<PWStyledText> mText;
    std::vector<Speaker> mSpeakers;
    bool mCounted = false;
};
