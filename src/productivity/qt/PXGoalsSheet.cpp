#include "productivity/qt/PXGoalsSheet.h"

#include "core/strings/PWStringUtils.h"
#include "dialogs/controls/PXForm.h"
#include "platform/db/DateTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QPushButton>
#include <charconv>

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr char kMinutesStr[] = "Minutes";
constexpr char kHoursStr[] = "Hours";

struct GoalKind {
    PWProductivityGoal::PWGoalType type;
    const char* label;
    const char* unit;
};

constexpr GoalKind kKinds[] = {{PWProductivityGoal::kWords, "&Words:", "words"},
                               {PWProductivityGoal::kPages, "&Pages:", "pages"},
                               {PWProductivityGoal::kTime, "&Time:", "time"}};
const char* const kFrequencies[] = {"Day", "Week", "Month", "Year"};

/// A whole or decimal number, read as the program writes it; nothing for any other text.
std::optional<float> ParseValue(const QString& text) {
    const std::string value = text.trimmed().toStdString();
    if (value.empty())
        return 0.0F;
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 0 || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

PXGoalsSheet::PXGoalsSheet(PWProductivityMgr::GoalMap goals) : PXDialog("Writing Goals"), mGoals(std::move(goals)) {
    PXForm& form = GetForm();
    for (std::size_t index = 0; const GoalKind& kind : kKinds) {
        Row& row = mRows[index++];
        row.type = kind.type;
        row.value = new QLineEdit;
        row.frequency = new QComboBox;
        for (const char* frequency : kFrequencies)
            row.frequency->addItem(frequency);
        row.frequency->setAccessibleName(QString("%1 goal per").arg(kind.unit));
        if (kind.type == PWProductivityGoal::kTime) {
            row.unit = new QComboBox;
            row.unit->addItems({kMinutesStr, kHoursStr});
            row.unit->setAccessibleName("time goal in");
        }
        if (const auto found = mGoals.find(kind.type); found != mGoals.end() && found->second) {
            float value = found->second->GetGoalValue();
            if (row.unit) {
                // Said as the badge says it, in hours when they come to a quarter; seconds alone read as minutes.
                const auto [amount, unit] = GetTimeRepresentation(value, true, false);
                const bool hours = unit == kHoursStr;
                value = hours ? amount : value / kSecondsPerMinute;
                row.unit->setCurrentIndex(hours ? 1 : 0);
            }
            row.value->setText(
                QString::fromStdString(PWStringUtils::GetStringWithCommasFromFloat(value, 2)).remove(','));
            row.frequency->setCurrentIndex(std::clamp(found->second->GetGoalFrequency(), 0, 3));
        }
        row.value->setPlaceholderText("No goal");
        connect(row.value, &QLineEdit::textChanged, this, [this] { CheckValues(); });
        if (row.unit)
            form.AddRow(kind.label, {row.value, row.unit, row.frequency});
        else
            form.AddRow(kind.label, {row.value, row.frequency});
    }
    // The lists as wide as the widest, so that the three boxes before them line up.
    int widest = 0;
    for (const Row& row : mRows)
        widest = std::max(widest, row.frequency->sizeHint().width());
    for (const Row& row : mRows)
        row.frequency->setMinimumWidth(widest);
    form.AddText("A goal of 0 sets no goal of that kind.");
    CheckValues();
}

void PXGoalsSheet::CheckValues() {
    const bool allNumbers =
        std::ranges::all_of(mRows, [](const Row& row) { return ParseValue(row.value->text()).has_value(); });
    if (QPushButton* ok = GetOKButton())
        ok->setEnabled(allNumbers);
}

bool PXGoalsSheet::OnOK() {
    int now = 0;
    int offset = 0;
    PWSQLite::DateTime::GetCurrentUnixTime(now, offset);
    PWProductivityMgr::GoalMap goals = mGoals;
    for (const Row& row : mRows) {
        // An emptied box leaves its goal as it was.
        if (row.value->text().trimmed().isEmpty())
            continue;
        const std::optional<float> parsed = ParseValue(row.value->text());
        if (!parsed)
            return false;
        const int perUnit = row.unit && row.unit->currentIndex() == 1 ? kSecondsPerHour : kSecondsPerMinute;
        const float value = row.type == PWProductivityGoal::kTime ? *parsed * static_cast<float>(perUnit) : *parsed;
        const int frequency = row.frequency->currentIndex();
        const auto old = mGoals.find(row.type);
        const bool unchanged = old != mGoals.end() && old->second && old->second->GetGoalValue() == value &&
                               old->second->GetGoalFrequency() == frequency;
        goals[row.type] =
            unchanged ? old->second : std::make_shared<PWProductivityGoal>(row.type, value, frequency, now, offset);
    }
    PWProductivityMgrFactory::GetInstance()->GetProductivityMgr().SetGoals(std::move(goals));
    return true;
}

std::pair<float, std::string> PXGoalsSheet::GetTimeRepresentation(float seconds, bool capitalise, bool singular) {
    const auto said = [&](float amount, std::string unit) {
        if (!(singular && amount == 1))
            unit += 's';
        if (capitalise)
            unit[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0])));
        return std::pair{amount, unit};
    };
    if (seconds < kSecondsPerMinute)
        return said(seconds, "second");
    const float minutes = seconds / kSecondsPerMinute;
    if (seconds < kSecondsPerHour)
        return said(minutes, "minute");
    const float hours = seconds / kSecondsPerHour;
    const float fraction = hours - std::floor(hours);
    for (const float quarter : {0.0F, 0.25F, 0.5F, 0.75F}) {
        if (std::abs(fraction - quarter) <= 0.01F)
            return said(hours, "hour");
    }
    return said(minutes, "minute");
}
