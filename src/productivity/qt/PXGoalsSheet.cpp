#include "productivity/qt/PXGoalsSheet.h"

#include "core/strings/PWStringUtils.h"
#include "dialogs/controls/PXForm.h"
#include "platform/db/DateTime.h"

#include <algorithm>

#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QPushButton>
#include <charconv>

namespace {

constexpr int kSecondsPerMinute = 60;

struct GoalKind {
    PWProductivityGoal::PWGoalType type;
    const char* label;
    const char* unit;
};

constexpr GoalKind kKinds[] = {{PWProductivityGoal::kWords, "&Words:", "words"},
                               {PWProductivityGoal::kPages, "&Pages:", "pages"},
                               {PWProductivityGoal::kTime, "&Time:", "minutes"}};
const char* const kFrequencies[] = {"a day", "a week", "a month", "a year"};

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
            row.frequency->addItem(QString("%1 %2").arg(kind.unit, frequency));
        row.frequency->setAccessibleName(QString("%1 goal per").arg(kind.unit));
        if (const auto found = mGoals.find(kind.type); found != mGoals.end() && found->second) {
            const float value = kind.type == PWProductivityGoal::kTime
                                    ? found->second->GetGoalValue() / kSecondsPerMinute
                                    : found->second->GetGoalValue();
            row.value->setText(QString::fromStdString(PWStringUtils::GetStringWithCommasFromFloat(value, 2)).remove(','));
            row.frequency->setCurrentIndex(std::clamp(found->second->GetGoalFrequency(), 0, 3));
        }
        row.value->setPlaceholderText("No goal");
        connect(row.value, &QLineEdit::textChanged, this, [this] { CheckValues(); });
        form.AddRow(kind.label, {row.value, row.frequency});
    }
    // The lists as wide as the widest, so that the three boxes before them line up.
    int widest = 0;
    for (const Row& row : mRows)
        widest = std::max(widest, row.frequency->sizeHint().width());
    for (const Row& row : mRows)
        row.frequency->setMinimumWidth(widest);
    form.AddText("A goal of 0, or an empty box, sets no goal of that kind.");
    CheckValues();
}

void PXGoalsSheet::CheckValues() {
    const bool allNumbers = std::ranges::all_of(mRows, [](const Row& row) { return ParseValue(row.value->text()).has_value(); });
    if (QPushButton* ok = GetOKButton())
        ok->setEnabled(allNumbers);
}

bool PXGoalsSheet::OnOK() {
    int now = 0;
    int offset = 0;
    PWSQLite::DateTime::GetCurrentUnixTime(now, offset);
    PWProductivityMgr::GoalMap goals;
    for (const Row& row : mRows) {
        const std::optional<float> parsed = ParseValue(row.value->text());
        if (!parsed)
            return false;
        const float value = row.type == PWProductivityGoal::kTime ? *parsed * kSecondsPerMinute : *parsed;
        const int frequency = row.frequency->currentIndex();
        const auto old = mGoals.find(row.type);
        const bool unchanged = old != mGoals.end() && old->second && old->second->GetGoalValue() == value &&
                               old->second->GetGoalFrequency() == frequency;
        goals[row.type] = unchanged ? old->second
                                    : std::make_shared<PWProductivityGoal>(row.type, value, frequency, now, offset);
    }
    PWProductivityMgrFactory::GetInstance()->GetProductivityMgr().SetGoals(std::move(goals));
    return true;
}
