#pragma once

#include "core/PWAbstractSingleton.h"
#include "productivity/sprints/PWSprintController.h"

#include <memory>

/// Holds the one sprint controller, made when the sprint window is first asked for.
class PWSprintMgr : public PWAbstractSingleton<PWSprintMgr> {
public:
    virtual ~PWSprintMgr() = default;

    virtual void ShowSprintTimer();
    [[nodiscard]] virtual std::shared_ptr<PWSprintTimerController> GetController() const { return mController; }

private:
    std::shared_ptr<PWSprintTimerController> mController;
};
