#pragma once

#include "dialogs/controls/PXDialog.h"
#include "productivity/PWProductivityMgr.h"

#include <array>

class QComboBox;
class QLineEdit;

/// The writer's goals: so many words, pages and minutes a day, week, month or year. A goal of 0, or none, is no goal.
/// OK stays off while a box holds anything but a number.
class PXGoalsSheet final : public PXDialog {
public:
    explicit PXGoalsSheet(PWProductivityMgr::GoalMap goals);

protected:
    bool OnOK() override;

private:
    struct Row {
        PWProductivityGoal::PWGoalType type;
        QLineEdit* value;
        QComboBox* frequency;
    };

    void CheckValues();

    PWProductivityMgr::GoalMap mGoals;
    std::array<Row, 3> mRows{};
};
