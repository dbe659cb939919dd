#pragma once

#include "core/streams/PWStreamObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class PWScene;
class PWScript;
class PWSPScrapText;

/// Whole scenes on their way between places in a script, or between scripts.
class PWSceneCopyScrap : public PWStreamObject {
public:
    /// The name of its data type on the clipboard.
    static constexpr char kDataType[] = "PW5 Scenes";

    /// Empty, to be read.
    PWSceneCopyScrap() = default;
    PWSceneCopyScrap(PWScript& script, const std::vector<PWScene>& scenes);

    /// Empty when the clipboard holds no scenes.
    [[nodiscard]] static PWSceneCopyScrap FromClipboard();

    [[nodiscard]] int GetCount() const { return static_cast<int>(mScenes.size()); }
    /// Where the scenes stood in their script.
    [[nodiscard]] std::set<int> GetSceneIndexes() const;
    [[nodiscard]] int GetTotalLength() const;
    [[nodiscard]] std::string GetText() const;
    [[nodiscard]] bool IsFromScript(const PWScript& script) const;

    /// Whether the scenes may go before the scene at `index` of a pane that takes indexes up to `highestIndex`.
    /// They never go into, or right after, themselves.
    [[nodiscard]] bool CanPasteAt(const PWScript& script, int highestIndex, int index) const;
    /// Inserts the scenes, each as whole paragraphs, before the scene at the index or else at the end.
    /// The caller opens the undo step.
    void InsertIntoScript(PWScript& script, int index);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    static constexpr std::uint32_t kNoSource = 0xFFFFFFFF;

    std::map<int, std::shared_ptr<PWSPScrapText>> mScenes;
    std::uint32_t mSource = kNoSource;
};
