#pragma once

#include "core/PWAbstractSingleton.h"
#include "productivity/sprints/PWSprintController.h"

#include <memory>

/// Posts a finished sprint's result where the writer shares it. The program installs one at start-up when it can
/// share at all; without one the sprint window offers no sharing.
class PWSprintShareHelper {
public:
    virtual ~PWSprintShareHelper() = default;

    /// Whether a share would reach anywhere: the address it opens is set.
    [[nodiscard]] virtual bool CanShare() const = 0;
    /// Does nothing for a suppressed record.
    virtual void Share(const PWSprintShareRecord& record) = 0;
};

/// Holds the one sprint controller, made when the sprint window is first asked for.
class PWSprintMgr : public PWAbstractSingleton<PWSprintMgr> {
public:
    virtual ~PWSprintMgr() = default;

    virtual void ShowSprintTimer();
    /// Hands the controller's share record to the share helper; nothing before the first sprint window.
    virtual void ShareSprint(bool suppress);
    [[nodiscard]] virtual std::shared_ptr<PWSprintTimerController> GetController() const { return mController; }

    void SetShareHelper(std::unique_ptr<PWSprintShareHelper> helper) { mShareHelper = std::move(helper); }
    [[nodiscard]] bool CanShare() const { return mShareHelper && mShareHelper->CanShare(); }

private:
    std::shared_ptr<PWSprintTimerController> mController;
    std::unique_ptr<PWSprintShareHelper> mShareHelper;
};
