#include "script/scenes/PWScene.h"

#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"
#include "core/fonts/PWCharsetDetector.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/lists/PWSubordinateTo.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/scenes/PWSceneRangeSpec.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/text/ParagraphFormats.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/embeds/PWEmbedRefHolderVector.h"
#include "text/undo/PWUndoRecorder.h"

#include <fmt/format.h>

#include <algorithm>

PWScene::PWScene(PWTextInterface* text, int headingOffset)
    : mHeadingOffset(headingOffset), mText(dynamic_cast<PWSPText*>(text)) {}

bool PWScene::IsValid() const {
    return GetScript() && mHeadingOffset >= 0 && mHeadingOffset <= mText->GetLength();
}

PWScript* PWScene::GetScript() const {
    return mText ? mText->GetScript() : nullptr;
}

bool PWScene::operator==(const PWScene& other) const {
    return mHeadingOffset == other.mHeadingOffset &&
           (mText == other.mText || GetHeadingText() == other.GetHeadingText());
}

PWRange PWScene::GetRange() const {
    return IsValid() ? mText->GetRange(PWSceneRangeSpec(PWRangeSpec(mHeadingOffset))) : kNoRange;
}

PWRange PWScene::GetTrimmedRange() const {
    return IsValid() ? mText->GetRange(PWSceneRangeSpec(PWRangeSpec(mHeadingOffset), SceneMode::Trimmed)) : kNoRange;
}

PWRange PWScene::GetHeadingRange() const {
    return IsValid() ? GetParagraphWords(*mText, mHeadingOffset) : kNoRange;
}

PWSPParagraphRef PWScene::GetHeadingParagraph() const {
    const PWRange range = GetRange();
    return range.IsNull() ? PWSPParagraphRef() : PWSPParagraphRef(*GetScript(), range.start);
}

std::string PWScene::GetHeadingText() const {
    return IsValid() ? mText->GetText(GetHeadingRange(), kAsDisplayed) : std::string();
}

std::string PWScene::GetNumberedHeadingText() const {
    const std::string number = GetSceneNumber();
    return number.empty() ? GetHeadingText() : number + "  " + GetHeadingText();
}

PWAttributedString PWScene::GetAttributedHeading() const {
    const PWRange heading = GetHeadingRange();
    return GetAttributedText(0, heading.GetLength());
}

PWAttributedString PWScene::GetAttributedText(int from, int length) const {
    if (!IsValid())
        return {};
    return mText->GetAttributedTextOfRange({mHeadingOffset + from, mHeadingOffset + from + length}, true, true);
}

void PWScene::SetHeadingText(const std::string& text) {
    SetHeadingText(PWCharsetDetector(text, PWScripts::ForScreenplay).GetAttributedString());
}

void PWScene::SetHeadingText(const PWAttributedString& text) {
    if (!IsValid())
        return;
    const PWTextUpdateBlocker blocker(*mText);
    const PWRange heading = GetHeadingRange();
    const PWEmbedRefHolderVector objects(*mText, heading);
    PWTagManager& tagManager = GetScript()->AccessTagManager();
    std::set<PWUUID> tags;
    for (const PWScript::TagNumber number : GetScript()->CollectTagUsage(heading))
        std::ranges::copy(tagManager.GetElementInstances(number), std::inserter(tags, tags.end()));

    mText->InsertAttributedText(text, heading);
    for (const PWUUID& tag : tags)
        tagManager.TagRange(tag, GetHeadingRange(), false);
    // The objects go back to the start of the heading, in the order that they had in it.
    int offset = mHeadingOffset;
    for (const PWEmbedRefHolder& object : objects)
        mText->InsertEmbeddedRefAt(*object.ref.Load(mText), PWRangeSpec(offset++), true,
                                   object.ref.GetKind() != EmbedKind::OmittedScene);
}

std::string PWScene::GetSceneNumber() const {
    const PWSPParagraphRun* run = FindParagraphData();
    return run ? run->GetNumber() : std::string();
}

void PWScene::SetSceneNumber(const std::string& number) {
    if (IsValid())
        mText->GetSceneNumberMgr().SetParData(ParDataKind::SceneNumber, number, PWTextPosition(mHeadingOffset));
}

std::string PWScene::GetPageNumberText() const {
    return IsValid() ? mText->GetLineLabel(PWTextPosition(mHeadingOffset)) : std::string();
}

std::string PWScene::GetEndPageLabel() const {
    const PWRange range = GetTrimmedRange();
    return range.IsNull() ? std::string() : mText->GetLineLabel(PWTextPosition(range.end));
}

std::set<std::string> PWScene::GetPageLabels() const {
    std::set<std::string> labels;
    const PWRange range = GetRange();
    for (int offset = range.start; offset < range.end;) {
        const PWTextPosition position(offset);
        labels.insert(mText->GetLineLabel(position));
        offset = std::max(mText->GetPageRangeOfLinked(mText->GetPageNumberAt(position)).end, offset + 1);
    }
    return labels;
}

double PWScene::GetLengthInPages() const {
    return IsValid() && !IsOmitted() ? PWScriptUtils::GetLengthInPages(GetTrimmedRange(), *mText) : 0;
}

std::string PWScene::GetLengthInEighthsText() const {
    return IsValid() && !IsOmitted() ? PWScriptUtils::GetLengthInEighthsText(GetTrimmedRange(), *mText) : "0";
}

PWSPParagraphRun* PWScene::FindParagraphData() const {
    return IsValid() ? mText->GetParagraphRuns().FindRun(PWTextPosition(mHeadingOffset)) : nullptr;
}

PWSPParagraphRun* PWScene::GetOrCreateParagraphData() {
    return IsValid() ? &mText->GetParagraphRuns().CreateRun(PWTextPosition(mHeadingOffset)) : nullptr;
}

void PWScene::SetParagraphData(const PWSPParagraphRun& run) {
    if (PWSPParagraphRun* own = GetOrCreateParagraphData())
        own->CopyDataFrom(run);
}

std::string PWScene::GetTitle() const {
    return GetAttributedTitle().GetText();
}

PWAttributedString PWScene::GetAttributedTitle() const {
    const PWSPParagraphRun* run = FindParagraphData();
    return run ? run->GetTitle() : PWAttributedString();
}

void PWScene::SetTitle(const std::string& title) {
    if (PWSPParagraphRun* run = GetOrCreateParagraphData())
        run->SetTitle(title);
}

void PWScene::SetAttributedTitle(const PWAttributedString& title) {
    if (PWSPParagraphRun* run = GetOrCreateParagraphData())
        run->SetTitle(title);
}

PWNamedColor PWScene::GetColor() const {
    const PWSPParagraphRun* run = FindParagraphData();
    const PWColor color = run ? run->GetColor() : PWColor::kUnset;
    if (run) {
        const std::vector<PWNamedColor>& named = mText->GetData().namedColors;
        if (const auto found = std::ranges::find(named, color, &PWNamedColor::GetColor); found != named.end())
            return *found;
    }
    return {color, PWColorUtils::GetColorName(color)};
}

void PWScene::SetColor(const PWColor& color) {
    if (PWSPParagraphRun* run = GetOrCreateParagraphData())
        run->SetColor(color);
}

PWAttributedString PWScene::GetSummary() const {
    return IsValid() && !IsOmitted() ? PWScriptUtils::GetSummaryFromOutline(*GetScript(), mHeadingOffset)
                                     : GetStoredSummary();
}

void PWScene::SetSummary(const PWAttributedString& summary) {
    if (!IsValid() || IsOmitted()) {
        SetStoredSummary(summary);
        return;
    }
    const PWUndoRecorder step(*GetScript(), undokinds::kSceneSummary);
    PWScriptUtils::WriteSummary(*GetScript(), mHeadingOffset, summary);
    GetOrCreateParagraphData()->SetSummary(summary.GetText());
    GetScript()->UpdateSceneList();
}

PWAttributedString PWScene::GetStoredSummary() const {
    const PWSPParagraphRun* run = FindParagraphData();
    return run ? run->GetSummary() : PWAttributedString();
}

void PWScene::SetStoredSummary(const PWAttributedString& summary) {
    if (PWSPParagraphRun* run = GetOrCreateParagraphData())
        run->SetSummary(summary);
}

PWSubordinateTo PWScene::GetSubordinateTo() const {
    const PWSPParagraphRun* run = FindParagraphData();
    return run ? run->GetSubordinateTo() : PWSubordinateTo();
}

PWSubordinateTo PWScene::SetSubordinateTo(const PWSubordinateTo& link) {
    if (!IsValid() || link.GetKind() == kSubordinateNone || link.GetKind() == kSubordinateScene)
        return {};
    GetOrCreateParagraphData()->SetSubordinateTo(link);
    return link;
}

std::string PWScene::GetPageGoalLabel() const {
    const PWSubordinateTo link = GetSubordinateTo();
    if (link.GetKind() != kSubordinatePageGoal || link.GetPosition() < 0)
        return {};
    const auto [page, eighths] = std::div(PWCoreUtils::Round(link.GetPosition() * PWScriptUtils::kEighthsPerPage),
                                          PWScriptUtils::kEighthsPerPage);
    return eighths == 0 ? fmt::format("[g.{}]", page + 1) : fmt::format("[g.{} {}/8]", page + 1, eighths);
}
