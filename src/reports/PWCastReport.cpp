#include "reports/PWCastReport.h"

#include "core/strings/PWStringUtils.h"
#include "core/styles/PWTabStop.h"
#include "platform/graphics/PWGraphics.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"

#include <algorithm>

namespace {

constexpr int kColumnPadding = 14;
constexpr int kTabRight = static_cast<int>(PWTabType::Right);

} // namespace

PWCastReport::PWCastReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                           PWReportPrefs& prefs)
    : PWReportImp(documentTitle, scriptText, outputText, prefs), mPrefs(dynamic_cast<PWCastReportPrefs&>(prefs)),
      mGatherer(GetScript().GetSharedText(),
                outputText ? PWCastDataGatherer::Start::InSteps : PWCastDataGatherer::Start::Now) {
    using namespace strings;
    mUpperTitles = {kCastDialoguesUpper.GetString(), kCastSpeakingUpper.GetString(),
                    kCastNonSpeakingUpper.GetString(), kCastAppearancesUpper.GetString()};
    mLowerTitles = {kCastDialoguesLower.GetString(), kCastSpeakingLower.GetString(),
                    kCastNonSpeakingLower.GetString(), kCastAppearancesLower.GetString()};
}

int PWCastReport::GetStepCount() {
    return GetScriptText().GetLength();
}

std::string PWCastReport::GetReportName() const {
    return strings::kCastReport.GetString();
}

std::string PWCastReport::GetProgressMessage() const {
    return strings::kCastReportProgress.GetString();
}

std::string PWCastReport::GetTitleSuffix() const {
    return " -- " + strings::kCastReport.GetString();
}

bool PWCastReport::DoStep(int& position) {
    mGatherer.GatherStep(position);
    const int length = GetScriptText().GetLength();
    if (position >= length) {
        position = length;
        if (GetOutputText())
            BuildReport();
    }
    return position != length;
}

bool PWCastReport::IsIncluded(int column) const {
    switch (column) {
    case D:
        return mPrefs.GetTotalDialogues();
    case C:
        return mPrefs.GetSpeakingScenes();
    case B:
        return mPrefs.GetNonSpeakingScenes();
    default:
        return mPrefs.GetTotalAppearances();
    }
}

int PWCastReport::NumberOf(const PWCastDataRecord& record, int column) {
    switch (column) {
    case D:
        return record.dialogues;
    case C:
        return static_cast<int>(record.speakingScenes.size());
    case B:
        return static_cast<int>(record.allScenes.size() - record.speakingScenes.size());
    default:
        return static_cast<int>(record.allScenes.size());
    }
}

void PWCastReport::BuildReport() {
    MeasureColumns();
    WriteTitle();
    WriteColumnTitles(*GetOutputText());
    SetUpHeaderAndFooter(HeaderTitle::Attributed, true, [this](PWStyledText& header) { WriteColumnTitles(header); });
    SortRecords();
    AppendPlainText("\r\r");

    const PWReportElementFormat rows = GetElementFormat(6);
    ApplyElementFormat(rows);
    const PWGraphics graphics = GetOutputText()->GetGraphics();
    for (const PWCastDataRecord& record : mGatherer.GetRecords()) {
        AppendText(graphics.GetTruncatedString(record.name, mNameWidth, rows.GetFont()));
        std::string numbers = "\t";
        for (int column = D; column < kColumns; ++column) {
            if (IsIncluded(column))
                numbers += "\t" + PWStringUtils::GetStringFromInt(NumberOf(record, column));
        }
        AppendPlainText(numbers + "\r");
    }
}

void PWCastReport::MeasureColumns() {
    const PWReportElementFormat titles = GetElementFormat(3);
    const PWGraphics graphics = GetOutputText()->GetGraphics();
    int total = 0;
    for (int column = D; column < kColumns; ++column) {
        const std::string& upper = mUpperTitles[static_cast<std::size_t>(column)];
        const std::string& lower = mLowerTitles[static_cast<std::size_t>(column)];
        const std::string& longer = upper.size() > lower.size() ? upper : lower;
        mWidths[static_cast<std::size_t>(column)] =
            IsIncluded(column) ? graphics.GetTextExtent(longer, titles.GetFont()).x + kColumnPadding : 0;
        total += mWidths[static_cast<std::size_t>(column)];
    }
    mNameWidth = titles.GetRightIndent() - total - titles.GetLeftIndent();
}

void PWCastReport::WriteColumnTitles(PWStyledText& target) {
    const PWRangeSpec end(target.GetLength());
    for (PWTabStop stop : GetOutputText()->GetTabStops(PWRangeSpec(GetOutputText()->GetLength()))) {
        stop.SetType(PWTabType::None);
        target.SetTabStop(stop, end);
    }
    // Each number ends at its own stop, and the stops stand as far apart as the columns are wide, counted from
    // the right margin in the order the columns stand. The leftmost stop takes the tab after the name.
    int stop = GetElementFormat(8).GetRightIndent() - 1;
    for (int column = A; column >= D; --column) {
        if (!IsIncluded(column))
            continue;
        AddTabStop(target, stop, kTabRight);
        stop -= mWidths[static_cast<std::size_t>(column)];
    }
    AddTabStop(target, stop, kTabRight);

    std::string upper = "\t";
    std::string lower = strings::kCastNameColumn.GetString() + "\t";
    for (int column = D; column < kColumns; ++column) {
        if (!IsIncluded(column))
            continue;
        upper += "\t" + mUpperTitles[static_cast<std::size_t>(column)];
        lower += "\t" + mLowerTitles[static_cast<std::size_t>(column)];
    }
    ApplyElementFormat(target, GetElementFormat(4));
    target.SetText(upper + "\r", PWRangeSpec(target.GetLength()));
    ApplyElementFormat(target, GetElementFormat(3));
    target.SetText(lower, PWRangeSpec(target.GetLength()));
}

void PWCastReport::SortRecords() {
    const std::string& sort = mPrefs.GetSortText();
    using namespace strings;
    if (sort == kCastSortName.GetString())
        mGatherer.SortByName();
    else if (sort == kCastSortMostScenes.GetString())
        mGatherer.SortByScenesDescending();
    else if (sort == kCastSortFewestScenes.GetString())
        mGatherer.SortByScenesAscending();
    else if (sort == kCastSortMostSpeaking.GetString())
        mGatherer.SortBySpeakingScenesDescending();
    else if (sort == kCastSortFewestSpeaking.GetString())
        mGatherer.SortBySpeakingScenesAscending();
    else if (sort == "Dialogue Frequency Sort")
        mGatherer.SortByDialogueFrequency();
}
