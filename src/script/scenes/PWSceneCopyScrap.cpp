#include "script/scenes/PWSceneCopyScrap.h"

#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/clipboard/PWClipboard.h"
#include "script/PWScript.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "text/PWTextUpdateBlocker.h"

#include <optional>

using textengine::chars::kParagraphBreak;

namespace {

void EndWithMark(PWStyledText& text) {
    if (text.GetCharacterBefore(text.GetLength()) != kParagraphBreak)
        text.InsertTextAt("\r", PWRangeSpec(text.GetLength()));
}

/// Sees to it that the script ends in an empty paragraph that is no scene, and returns where that is.
int OpenParagraphAtEnd(PWScript& script) {
    PWSPText& text = *script.GetText();
    const int end = text.GetLength();
    const bool isFree = text.GetParagraphRange(end).IsEmpty() &&
                        (end == 0 || script.GetElementTypeAt(PWTextPosition(end)) != ElementType::SceneHeading);
    if (!isFree)
        text.SetText("\r", PWRangeSpec(end));
    return text.GetLength();
}

/// Puts one scene in front of the paragraph at the offset, or else at the end; returns where that paragraph now starts.
int InsertScene(PWScript& script, PWSPScrapText& scene, std::optional<int> before) {
    PWSPText& text = *script.GetText();
    EndWithMark(*scene.GetText());
    const bool isBareHeading = scene.GetText()->GetLength() == 1;
    const int start = before ? *before : OpenParagraphAtEnd(script);
    const int following = text.GetLength() - start;

    // A paste fills an empty paragraph rather than going before it, so an empty heading gets one in front of it.
    if (before &&
        (isBareHeading || text.GetParagraphRange(start).IsEmpty() || text.GetCharAt(start) == kParagraphBreak))
        text.SetText("\r", PWRangeSpec(start));
    if (isBareHeading)
        script.ApplyElementTypeToRange(ElementType::SceneHeading, PWRangeSpec(start));
    else
        text.PasteScrap(scene, PWRangeSpec(start));
    return text.GetLength() - following;
}

} // namespace

PWSceneCopyScrap PWSceneCopyScrap::FromClipboard() {
    PWSceneCopyScrap scrap;
    PWMemObject data = PWClipboard::GetData(PWDataID(kDataType));
    if (PWIStream stream(data); stream.HasMoreData())
        stream >> scrap;
    return scrap;
}

PWSceneCopyScrap::PWSceneCopyScrap(PWScript& script, const std::vector<PWScene>& scenes) {
    PWSPText& text = *script.GetText();
    mSource = PWEngineScrapText::IdentityOf(text);
    if (text.GetLength() == 0)
        return;
    const PWRange selection = text.GetSelectionOffsets();
    for (const PWScene& scene : scenes) {
        PWRange range = scene.GetRange();
        // An empty heading at the very end has no character to copy: the mark before it stands in.
        if (range.IsEmpty())
            range = {range.start - 1, range.start};
        auto scrap = std::make_shared<PWSPScrapText>();
        text.CopyToScrapText(*scrap, range);
        mScenes.insert_or_assign(script.FindSceneIndex(scene), std::move(scrap));
    }
    if (text.GetSelectionOffsets() != selection)
        text.SetEngineSelection(selection);
}

std::set<int> PWSceneCopyScrap::GetSceneIndexes() const {
    std::set<int> indexes;
    for (const auto& [index, scrap] : mScenes)
        indexes.insert(index);
    return indexes;
}

int PWSceneCopyScrap::GetTotalLength() const {
    int length = 0;
    for (const auto& [index, scrap] : mScenes)
        length += scrap->GetText()->GetLength();
    return length;
}

std::string PWSceneCopyScrap::GetText() const {
    std::string words;
    for (const auto& [index, scrap] : mScenes)
        words += scrap->GetText()->GetText(PWDocumentRangeSpec());
    return words;
}

bool PWSceneCopyScrap::IsFromScript(const PWScript& script) const {
    return script.GetText() && mSource == PWEngineScrapText::IdentityOf(*script.GetText());
}

bool PWSceneCopyScrap::CanPasteAt(const PWScript& script, int highestIndex, int index) const {
    if (mScenes.empty() || index > highestIndex)
        return false;
    return !IsFromScript(script) || !(mScenes.contains(index) || mScenes.contains(index - 1));
}

void PWSceneCopyScrap::InsertIntoScript(PWScript& script, int index) {
    const PWTextUpdateBlocker blocker(*script.GetText());
    std::optional<int> before;
    if (index < script.GetSceneCount())
        before = script.GetSceneStart(std::max(index, 0));
    for (const auto& [key, scene] : mScenes) {
        const int next = InsertScene(script, *scene, before);
        if (before)
            before = next;
    }
}

void PWSceneCopyScrap::Read(PWIStream& stream) {
    mScenes.clear();
    for (int count = stream.ReadCount(); count > 0; --count) {
        int index = 0;
        auto scrap = std::make_shared<PWSPScrapText>();
        stream >> index >> *scrap;
        if (scrap->GetText())
            mScenes.insert_or_assign(index, std::move(scrap));
    }
    stream >> mSource;
}

void PWSceneCopyScrap::Write(PWOStream& stream) const {
    stream.WriteCount(mScenes.size());
    for (const auto& [index, scrap] : mScenes)
        stream << index << *scrap;
    stream << mSource;
}
