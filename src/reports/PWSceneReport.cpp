#include "reports/PWSceneReport.h"

#include "core/strings/PWStringUtils.h"
#include "core/styles/PWTabStop.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "reports/ReportHeadings.h"
#include "reports/ReportPreferences.h"
#include "reports/ReportTags.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/cast/PWCastList.h"
#include "script/elements/PWCharacterElement.h"
#include "script/elements/PWSceneHeading.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/scenes/PWScene.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

namespace {

constexpr int kLevelStep = 18;
constexpr int kColumnPadding = 14;
constexpr int kNameRightInset = 108;
constexpr int kScenesPerStep = 10;
constexpr int kTabLeft = static_cast<int>(PWTabType::Left);
constexpr int kTabRight = static_cast<int>(PWTabType::Right);

int SortWeightOf(const std::string& intro, const std::string& timeOfDay) {
    int weight = 0;
    if (intro == "EXT")
        weight = 1000;
    else if (intro == "I/E")
        weight = 2000;
    else if (intro == "INT")
        weight = 3000;
    else
        return 10090;
    if (timeOfDay == "NIGHT")
        return weight + 10;
    if (timeOfDay == "DAY")
        return weight + 20;
    return weight + 90;
}

std::string FoldedName(const std::string& name) {
    return PWStringUtils::Uppercased(name);
}

} // namespace

PWSceneReport::PWSceneReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                             PWReportPrefs& prefs)
    : PWReportImp(documentTitle, scriptText, outputText, prefs), mPrefs(dynamic_cast<PWSceneReportPrefs&>(prefs)),
      mNumbered(scriptText.GetSceneNumberMgr().HasAnyParagraphData(ParDataKind::SceneNumber)),
      mSummary(GetElementFormat(2)), mRow(GetElementFormat(5)), mMarkedNames(GetElementFormat(7)),
      mPlainNames(GetElementFormat(7)), mHeader(GetElementFormat(8)), mTags(GetElementFormat(7)),
      mColumns(GetElementFormat(7)) {
    mMarkedNames.SetSize(10);
    mMarkedNames.AddStyle(PWStyleBits::AllCaps | PWStyleBits::Bold | PWStyleBits::Italic);
    mPlainNames.SetSize(10);
    mPlainNames.AddStyle(PWStyleBits::AllCaps);
    mTags.SetSize(12);
    mColumns.SetSize(12);
    mColumns.AddStyle(PWStyleBits::Bold);
}

int PWSceneReport::GetStepCount() {
    return GetScript().GetSceneCount();
}

std::string PWSceneReport::GetReportName() const {
    return strings::kSceneReport.GetString();
}

std::string PWSceneReport::GetProgressMessage() const {
    return strings::kSceneReportProgress.GetString();
}

std::string PWSceneReport::GetTitleSuffix() const {
    return " -- " + strings::kSceneReport.GetString();
}

bool PWSceneReport::DoStep(int& position) {
    const int sceneCount = GetScript().GetSceneCount();
    Gather(position, sceneCount);
    if (position == sceneCount) {
        SetUpHeaderAndFooter();
        WriteTitle();
        ApplyElementFormat(mHeader);
        WriteColumnTitles(*GetOutputText());
        WriteBody();
    }
    return position != sceneCount;
}

// ---- Gathering

void PWSceneReport::Gather(int& position, int sceneCount) {
    if (position == 0)
        AddPreSceneItem();
    for (int taken = 0; position < sceneCount && taken < kScenesPerStep; ++taken, ++position) {
        const PWScene scene = GetScript().GetScene(position);
        mItems.push_back(MakeItem(scene));
        mItems.back().sceneOrder = position + 1;
        CountSpeakers(scene.GetRange());
    }
    if (position == sceneCount) {
        FindLongestAndShortest();
        MeasureColumns();
    }
}

void PWSceneReport::AddPreSceneItem() {
    PWScript& script = GetScript();
    const PWRange before =
        script.GetSceneCount() == 0 ? PWRange(0, GetScriptText().GetLength()) : PWRange(0, script.GetSceneStart(0));
    if (before.IsEmpty())
        return;

    PWSceneReportItem item;
    item.number = "0";
    // Measured as its label is: a range's last line is counted, so the stretch must stop short of the heading.
    const PWRange measured = script.GetRangeBeforeFirstScene();
    item.length = PWScriptUtils::GetLengthInPages(measured, GetScriptText());
    // Written from the same stretch as its length, so that a script without headings is not listed as "0" long.
    item.lengthText = PWScriptUtils::GetLengthInEighthsText(measured, GetScriptText());
    item.startPage = item.endPage = GetScriptText().GetLineLabel(PWTextPosition(0));
    mItems.push_back(std::move(item));
    CountSpeakers(before);
}

PWSceneReportItem PWSceneReport::MakeItem(const PWScene& scene) const {
    PWSceneReportItem item;
    item.heading = scene.GetHeadingText();
    item.number = scene.GetSceneNumber();
    item.length = scene.GetLengthInPages();
    item.lengthText = scene.GetLengthInEighthsText();
    item.startPage = scene.GetPageNumberText();
    item.endPage = scene.GetEndPageLabel();

    const PWSceneHeading heading = pw::reports::ParseHeading(GetScriptText(), item.heading);
    item.intro = heading.GetIntroPart();
    item.timeOfDay = heading.GetTimePart();
    item.location = heading.GetLocationPart();
    item.sortWeight = SortWeightOf(item.intro, item.timeOfDay);

    PWCastList cast = scene.GetCastList();
    if (!cast.empty()) {
        const CastListSortOrder order = GetScript().GetCastListSetting();
        if (order == CastListSortOrder::Custom)
            PWSceneCharacterUtils(GetScript()).ApplyCustomOrder(cast);
        else
            cast.Sort(order);
    }
    for (const PWCastMember& member : cast)
        item.characters.push_back({member.GetName(), 0, true});

    if (const PWRange range = scene.GetRange(); !range.IsEmpty())
        pw::reports::CollectTagsInRange(GetScript(), range, &item.tags);
    return item;
}

void PWSceneReport::CountSpeakers(const PWRange& range) {
    PWSPText& text = GetScriptText();
    std::set<std::string> known;
    const auto isKnown = [&](const std::string& folded) {
        if (known.empty()) {
            for (const PWSceneReportItem& item : mItems)
                for (const PWSceneReportCharacter& character : item.characters)
                    known.insert(FoldedName(character.name));
        }
        return known.contains(folded);
    };

    std::vector<PWSceneReportCharacter>& characters = mItems.back().characters;
    const auto countCue = [&](const std::string& cue) {
        const std::string name = PWCharacterElement::StripExtension(cue);
        const auto entry = std::ranges::find_if(characters, [&](const PWSceneReportCharacter& character) {
            return PWStringUtils::CompareNoCase(character.name, name) == 0;
        });
        if (entry != characters.end())
            ++entry->count;
        else if (!name.empty())
            characters.push_back({name, 1, !isKnown(FoldedName(name))});
    };
    for (int offset = range.start; offset < range.end;) {
        const PWRange paragraph =
            text.ResolveRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(offset)));
        const int next = text.ResolveRange(PWParagraphRangeSpec(PWRangeSpec(offset))).end;
        // Two speeches side by side are a speech of each speaker, as the cast report counts them.
        text.VisitSpokenCues(paragraph, countCue);
        if (next <= offset)
            break;
        offset = next;
    }
}

void PWSceneReport::FindLongestAndShortest() {
    // The longest and the shortest scene are scenes: the text before the first heading, which has a line of its own
    // in the table, is no scene, and stands in for them only in a script that has none.
    const bool preScene = !mItems.empty() && mItems.front().sceneOrder == 0;
    const auto candidates = std::span(mItems).subspan(preScene && mItems.size() > 1 ? 1 : 0);
    for (const PWSceneReportItem& item : candidates) {
        if (mLongest.length < 0 || mLongest.length < item.length)
            mLongest = item;
        if (mShortest.length < 0 || mShortest.length > item.length)
            mShortest = item;
    }
}

void PWSceneReport::MeasureColumns() {
    const PWGraphics graphics = GetOutputText()->GetGraphics();
    const auto widthOf = [&](const std::string& text) { return graphics.GetTextExtent(text, mRow.GetFont()).x; };

    // A page-high sample of eighths, so that even the longest line's length fits its column, the line of the text
    // before the first heading among them.
    const PWSceneReportItem& longest =
        mItems.empty() ? mLongest : *std::ranges::max_element(mItems, std::less{}, &PWSceneReportItem::length);
    const auto whole = static_cast<unsigned>(std::max(longest.length, 0.0));
    const auto eighth = std::max(1u, static_cast<unsigned>(PWPrintAreaInfo().GetPrintableRect().GetHeight() / 8));
    std::string sample = longest.lengthText;
    if ((whole / eighth) % 8 == 0)
        sample += PWScriptUtils::FormatEighths(0, 1);

    mLengthWidth = std::max(widthOf(sample), widthOf(strings::kSceneLengthColumn.GetString())) + kColumnPadding;
    mPageWidth = widthOf(strings::kScenePageColumn.GetString()) + kColumnPadding;
    mNumberWidth = mNumbered ? widthOf(strings::kSceneNumberColumn.GetString()) : 0;
    mHeadingWidth = mRow.GetRightIndent() - mPageWidth - mNumberWidth - mLengthWidth - mRow.GetLeftIndent();

    mSummary.AddStyle(PWStyleBits::Underline);
    for (PWReportElementFormat* names : {&mMarkedNames, &mPlainNames}) {
        names->SetLeftIndent(kLevelStep + names->GetLeftIndent() + mNumberWidth);
        names->SetRightIndent(names->GetRightIndent() - kNameRightInset);
    }
    mPlainNames.AddStyle(PWStyleBits::AllCaps);
}

// ---- Writing

void PWSceneReport::AddTableTabStops(PWStyledText& text, const PWReportElementFormat& format) const {
    if (mNumbered)
        AddTabStop(text, format.GetLeftIndent() + mNumberWidth, kTabLeft);
    AddTabStop(text, format.GetRightIndent() - 1, kTabRight);
    AddTabStop(text, format.GetRightIndent() - mLengthWidth, kTabRight);
}

void PWSceneReport::WriteColumnTitles(PWStyledText& text) {
    AddTableTabStops(text, mHeader);
    std::string line = "\r";
    if (mNumbered)
        line += strings::kSceneNumberColumn.GetString() + "\t";
    line += strings::kSceneHeadingColumn.GetString() + "\t" + strings::kScenePageColumn.GetString() + "\t" +
            strings::kSceneLengthColumn.GetString() + "\r";
    text.SetText(line, PWRangeSpec(text.GetLength()));
}

void PWSceneReport::SetUpHeaderAndFooter() {
    ClearTabStopsAtEnd();
    PWReportImp::SetUpHeaderAndFooter(HeaderTitle::Attributed, true,
                                      [this](PWStyledText& header) { WriteColumnTitles(header); });
}

void PWSceneReport::WriteBody() {
    if (mItems.empty())
        return;
    const std::string lastPage = mItems.back().endPage;
    SortItems();
    for (const PWSceneReportItem& item : mItems)
        WriteItem(item, true);

    const std::pair<const PWStringID&, const PWSceneReportItem&> summaries[] = {{strings::kLongestScene, mLongest},
                                                                                {strings::kShortestScene, mShortest}};
    for (const auto& [heading, item] : summaries) {
        ApplyElementFormat(mSummary);
        AppendPlainText("\r" + heading.GetString() + "\r");
        WriteItem(item, false);
    }
    ApplyElementFormat(mSummary);
    AppendPlainText("\r" + strings::kLastPagePrefix.GetString() + lastPage);
}

void PWSceneReport::SortItems() {
    const std::string& sort = mPrefs.GetSortText();
    using Item = PWSceneReportItem;
    // Equal items keep their script order.
    if (sort == strings::kSceneSortHeading.GetString()) {
        std::ranges::stable_sort(mItems, {}, [](const Item& item) { return PWStringUtils::Uppercased(item.heading); });
    } else if (sort == strings::kSceneSortLongest.GetString()) {
        std::ranges::stable_sort(mItems, std::greater{}, &Item::length);
    } else if (sort == strings::kSceneSortShortest.GetString()) {
        std::ranges::stable_sort(mItems, std::less{}, &Item::length);
    } else if (sort == strings::kSceneSortIntro.GetString()) {
        std::ranges::stable_sort(mItems, [](const Item& first, const Item& second) {
            return std::tuple(first.sortWeight, PWStringUtils::Uppercased(first.location), first.sceneOrder) <
                   std::tuple(second.sortWeight, PWStringUtils::Uppercased(second.location), second.sceneOrder);
        });
    }
}

void PWSceneReport::WriteItem(const PWSceneReportItem& item, bool withTags) {
    ApplyElementFormat(mRow);
    AddTableTabStops(*GetOutputText(), mRow);
    const PWGraphics graphics = GetOutputText()->GetGraphics();
    const std::string heading = graphics.GetTruncatedString(item.heading, mHeadingWidth, mRow.GetFont());
    const std::string page = graphics.GetTruncatedString("\t" + item.startPage, mPageWidth, mColumns.GetFont());

    AppendPlainText("\r" + (mNumbered ? item.number + "\t" : std::string()));
    AppendText(heading);
    ApplyElementFormat(mColumns);
    AppendText(page);
    AppendPlainText("\t" + item.lengthText + "\r");
    ClearTabStopsAtEnd();

    for (std::size_t index = 0; index < item.characters.size(); ++index) {
        const PWSceneReportCharacter& character = item.characters[index];
        if (index > 0)
            AppendPlainText(", ");
        ApplyElementFormat(character.marked ? mMarkedNames : mPlainNames);
        AppendText(character.name);
        AppendPlainText(" (" + PWStringUtils::GetStringFromInt(character.count) + ")");
    }
    if (!item.characters.empty())
        AppendPlainText("\r");
    if (withTags && mPrefs.GetIncludeTags())
        WriteTags(item);
}

void PWSceneReport::WriteTags(const PWSceneReportItem& item) {
    const PWTagManager& manager = GetScript().AccessTagManager();
    ApplyElementFormat(mTags);
    PWUUID previous;
    for (const PWUUID& id : item.tags) {
        const PWTagDefinition* tag = manager.FindDefinition(id);
        if (!tag)
            continue;
        if (tag->CategoryId() != previous) {
            AppendPlainText("\r");
            const pw::reports::CategoryHeading heading =
                pw::reports::HeadCategory(manager.FindCategory(tag->CategoryId()), mTags.GetFont());
            mTags.element.SetFontSpec(heading.font);
            AppendInTagsFont(heading.name + ": ");
            previous = tag->CategoryId();
            AppendInTagsFont(tag->Label());
        } else {
            AppendInTagsFont(", " + tag->Label());
        }
    }
    AppendPlainText("\r");
}

void PWSceneReport::AppendInTagsFont(const std::string& text) {
    const int start = GetOutputLength();
    AppendText(text);
    PWFontDesc format(mTags.GetFont());
    format.SetFontValid(false);
    GetOutputText()->SetFontDesc(format, PWRangeSpec(start, GetOutputLength()), false, false);
}
