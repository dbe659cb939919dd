#pragma once

#include "core/commands/PWCommandImp.h"

/// Writing Stats...: brings up the statistics window, making it on first use.
class PWProductivityDashboardShowHideCommand : public PWCommandImp {
public:
    bool Execute() override;
};

/// Asks, then empties the writing statistics.
class PWResetDatabaseCommand : public PWCommandImp {
public:
    /// True when the writer confirmed.
    bool Execute() override;
};

/// Sprint Timer...: shows the sprint window; checked while a sprint runs.
class PWSprintTimerCommand : public PWCommandImp {
public:
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};

/// Switches the sprint window between its two kinds of unit. Offered nowhere: the value changes nothing shown.
class PWSprintTimerUnitsCommand : public PWCommandImp {
public:
    static constexpr char kKey[] = "sprintTimer.units";
    static constexpr char kFirstUnits[] = "10210370148076637209";
    static constexpr char kSecondUnits[] = "15168569211126831416";

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};
