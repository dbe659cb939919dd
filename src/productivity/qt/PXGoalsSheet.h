#pragma once

#include "dialogs/controls/PXDialog.h"
#include "productivity/PWProductivityMgr.h"

#include <array>
#include <string>
#include <utility>

class QComboBox;
class QLineEdit;

/// The writer's goals: so many words, pages and minutes or hours a day, week, month or year. A goal of 0 is no goal;
/// an emptied box leaves its goal as it was. OK stays off while a box holds anything but a number.
class PXGoalsSheet final : public PXDialog {
public:
    explicit PXGoalsSheet(PWProductivityMgr::GoalMap goals);

    /// A goal's time as it is said: seconds below a minute, minutes below an hour, and hours from then on when they
    /// come to a quarter (within a hundredth), otherwise minutes. The unit is singular only for an amount of exactly 1
    /// when `singular` is set; `capitalise` uppercases its first letter.
    [[nodiscard]] static std::pair<float, std::string> GetTimeRepresentation(float seconds, bool capitalise,
                                                                             bool singular);

protected:
    bool OnOK() override;

private:
    struct Row {
        PWProductivityGoal::PWGoalType type;
        QLineEdit* value;
        QComboBox* frequency;
        /// Minutes or hours, for the time goal alone.
        QComboBox* unit = nullptr;
    };

    void CheckValues();

    PWProductivityMgr::GoalMap mGoals;
    std::array<Row, 3> mRows{};
};
