#include "reports/PWLocationCountReport.h"

#include "core/strings/PWStringUtils.h"
#include "core/styles/PWTabStop.h"
#include "platform/graphics/PWGraphics.h"
#include "reports/ReportHeadings.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/elements/PWSceneHeading.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr int kLevelStep = 18;
constexpr int kHeadingsPerStep = 100;
constexpr int kTabRight = static_cast<int>(PWTabType::Right);

using Item = PWLocationReportItem;

/// The groups of equal text that follow each other, as ranges of the items.
template <class Key>
std::vector<std::pair<std::size_t, std::size_t>> Runs(const std::vector<Item>& items, std::size_t from, std::size_t to,
                                                      Key key) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t start = from; start < to;) {
        std::size_t end = start + 1;
        while (end < to && key(items[end]) == key(items[start]))
            ++end;
        runs.emplace_back(start, end);
        start = end;
    }
    return runs;
}

} // namespace

const std::string& PWLocationReportItem::GetText(int kind) const {
    if (first.kind == kind)
        return first.text;
    if (second.kind == kind)
        return second.text;
    return third.text;
}

PWLocationCountReport::PWLocationCountReport(const std::string& documentTitle, PWSPText& scriptText,
                                             PWStyledText* outputText, PWReportPrefs& prefs)
    : PWReportImp(documentTitle, scriptText, outputText, prefs) {
    using namespace strings;
    const std::string& sort = dynamic_cast<PWLocationReportPrefs&>(prefs).GetSortText();
    const std::pair<PWStringID, Arrangement> arrangements[] = {
        {kLocationSortScriptOrder, Arrangement::ScriptOrder},
        {kLocationSortMostScenes, Arrangement::MostScenesFirst},
        {kLocationSortFewestScenes, Arrangement::FewestScenesFirst},
        {kLocationSortIntro, Arrangement::ByIntro},
        {kLocationSortTimeOfDay, Arrangement::ByTimeOfDay},
    };
    // A choice stored in another language, or none, is the default arrangement.
    mArrangement = Arrangement::ByLocation;
    for (const auto& [key, arrangement] : arrangements) {
        if (sort == key.GetString())
            mArrangement = arrangement;
    }
}

int PWLocationCountReport::GetStepCount() {
    return GetScriptText().GetLength();
}

std::string PWLocationCountReport::GetReportName() const {
    return strings::kLocationReport.GetString();
}

std::string PWLocationCountReport::GetProgressMessage() const {
    return strings::kLocationReportProgress.GetString();
}

std::string PWLocationCountReport::GetTitleSuffix() const {
    return " -- " + strings::kLocationReport.GetString();
}

bool PWLocationCountReport::DoStep(int& position) {
    if (position == 0 && mNextScene == 0) {
        SetUpHeaderAndFooter(HeaderTitle::Plain, false);
        WriteTitle();
    }
    Gather(position);
    const int length = GetScriptText().GetLength();
    if (position >= length) {
        position = length;
        if (mArrangement == Arrangement::ScriptOrder)
            WriteFlatList();
        else
            WriteOutline();
    }
    return position != length;
}

void PWLocationCountReport::Gather(int& position) {
    const PWScript& script = GetScript();
    const int count = script.GetSceneCount();
    for (int taken = 0; taken < kHeadingsPerStep && mNextScene < count; ++taken, ++mNextScene) {
        position = script.GetSceneStart(mNextScene);
        // An omitted scene happens nowhere; its heading says only that it is gone.
        if (!PWScene(&GetScriptText(), position).IsOmitted())
            mItems.push_back(MakeItem(position));
    }
    if (mNextScene >= count)
        position = GetScriptText().GetLength();
}

PWLocationReportItem PWLocationCountReport::MakeItem(int headingOffset) const {
    const PWScene scene(&GetScriptText(), headingOffset);
    const PWSceneHeading heading = pw::reports::ParseHeading(GetScriptText(), scene.GetHeadingText());
    const Item::Part intro{Item::Intro, heading.GetIntroPart()};
    const Item::Part location{Item::Location, heading.GetLocationPart()};
    const Item::Part time{Item::TimeOfDay, heading.GetTimePart()};
    switch (mArrangement) {
    case Arrangement::ScriptOrder:
    case Arrangement::ByIntro:
        return {intro, location, time, headingOffset};
    case Arrangement::ByTimeOfDay:
        return {time, location, intro, headingOffset};
    default:
        return {location, intro, time, headingOffset};
    }
}

void PWLocationCountReport::SortItems() {
    std::ranges::stable_sort(mItems, [](const Item& a, const Item& b) {
        return std::tie(a.first.text, a.second.text, a.third.text) <
               std::tie(b.first.text, b.second.text, b.third.text);
    });
    if (mArrangement != Arrangement::MostScenesFirst && mArrangement != Arrangement::FewestScenesFirst)
        return;
    auto groups = Runs(mItems, 0, mItems.size(), [](const Item& item) { return item.first.text; });
    const auto size = [](const auto& group) { return group.second - group.first; };
    // Among groups of one size the alphabetically first stays first.
    if (mArrangement == Arrangement::MostScenesFirst)
        std::ranges::stable_sort(groups, std::greater{}, size);
    else
        std::ranges::stable_sort(groups, std::less{}, size);
    std::vector<Item> ordered;
    ordered.reserve(mItems.size());
    for (const auto& [start, end] : groups)
        ordered.insert(ordered.end(), mItems.begin() + static_cast<long>(start),
                       mItems.begin() + static_cast<long>(end));
    mItems = std::move(ordered);
}

void PWLocationCountReport::WriteOutline() {
    using namespace strings;
    SortItems();
    const PWReportElementFormat first = GetElementFormat(2);
    PWReportElementFormat second = GetElementFormat(3);
    second.AddLeftIndent(kLevelStep);
    PWReportElementFormat lines = GetElementFormat(7);
    lines.AddLeftIndent(2 * kLevelStep);

    PWStringID firstPlaceholder = kNoLocation;
    PWStringID secondPlaceholder = kNoSceneIntro;
    if (mArrangement == Arrangement::ByIntro)
        std::swap(firstPlaceholder, secondPlaceholder);
    if (mArrangement == Arrangement::ByTimeOfDay) {
        firstPlaceholder = kNoTimeOfDay;
        secondPlaceholder = kNoLocation;
    }

    const auto writeText = [this](const std::string& text, const PWStringID& placeholder) {
        if (text.empty())
            AppendPlainText(placeholder.GetString());
        else
            AppendText(text);
    };
    for (const auto& [start, end] : Runs(mItems, 0, mItems.size(), [](const Item& item) { return item.first.text; })) {
        const int scenes = static_cast<int>(end - start);
        ApplyElementFormat(first);
        AppendPlainText("\r");
        writeText(mItems[start].first.text, firstPlaceholder);
        AppendPlainText(" (" + std::to_string(scenes) + " " +
                        (scenes == 1 ? kSceneSingular : kScenesPlural).GetString() + ")\r");
        for (const auto& [from, to] : Runs(mItems, start, end, [](const Item& item) { return item.second.text; })) {
            ApplyElementFormat(second);
            AppendPlainText("\r");
            writeText(mItems[from].second.text, secondPlaceholder);
            AppendPlainText(" (" + std::to_string(to - from) + ")\r");
            for (const auto& [lineFrom, lineTo] :
                 Runs(mItems, from, to, [](const Item& item) { return item.third.text; })) {
                ApplyElementFormat(lines);
                const int count = static_cast<int>(lineTo - lineFrom);
                WriteSceneLine(mItems[lineFrom], lines, &count);
            }
        }
    }
}

void PWLocationCountReport::WriteFlatList() {
    const PWReportElementFormat lines = GetElementFormat(7);
    for (const Item& item : mItems) {
        ApplyElementFormat(lines);
        WriteSceneLine(item, lines, nullptr);
    }
}

void PWLocationCountReport::WriteSceneLine(const Item& item, const PWReportElementFormat& format, const int* count) {
    const std::string& intro = item.GetText(Item::Intro);
    const std::string& location = item.GetText(Item::Location);
    const std::string& time = item.GetText(Item::TimeOfDay);
    const std::string page = "P." + GetScriptText().GetLineLabel(PWTextPosition(item.headingOffset));
    const std::string place = (intro.empty() ? "" : intro + pw::reports::GetIntroSeparator(GetScriptText())) + location;
    const std::string timePart = time.empty() ? "" : pw::reports::GetTimeSeparator(GetScriptText()) + time;
    const std::string countText = count ? " (" + std::to_string(*count) + ")" : "";

    const PWGraphics graphics = GetOutputText()->GetGraphics();
    const int taken = graphics.GetTextExtent(timePart + countText + page, format.GetFont()).x;
    const int room = format.GetRightIndent() - taken - format.GetLeftIndent() - kLevelStep;
    const std::string shortened = graphics.GetTruncatedString(place, room, format.GetFont());

    AddTabStop(*GetOutputText(), format.GetRightIndent() - 1, kTabRight);
    if (!count || !intro.empty() || !location.empty() || !time.empty()) {
        AppendText(shortened + timePart);
        AppendPlainText(countText);
    } else {
        AppendPlainText(strings::kNoSceneHeading.GetString() + countText);
    }
    AppendPlainText("\t" + page + "\r");
}
