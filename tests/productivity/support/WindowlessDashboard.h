#pragma once

#include "productivity/dashboard/PWProductivityDashboardController.h"

/// The dashboard's figures without its window.
class WindowlessDashboard final : public PWProductivityDashboardController {
public:
    void Show() override {}
    void Focus() override {}
    void Close() override {}
    void ShowSplashPage() override {}
    void RefreshGoals() override {}
};
