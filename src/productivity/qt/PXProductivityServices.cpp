#include "productivity/qt/PXProductivityServices.h"

#include "productivity/qt/PXProductivityDashboard.h"
#include "productivity/qt/PXSprintDialog.h"

void InstallProductivityWindows() {
    PWProductivityDashboardFactory::SetInstance(std::make_unique<PXProductivityDashboardFactory>());
    PWSprintDialogFactory::SetInstance(std::make_unique<PXSprintDialogFactory>());
}
