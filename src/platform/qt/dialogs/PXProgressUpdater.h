#pragma once

#include "platform/progress/PWProgressUpdaterImp.h"

#include <QPointer>
#include <QProgressBar>

/// Shows progress in the main window's bar, if there is a main window.
class PXProgressUpdater : public PWProgressUpdaterImp {
public:
    /// Work that has thrown must not leave its bar standing.
    ~PXProgressUpdater() override { DoStop(); }

private:
    void DoStart(const std::string& title, int maximum, bool hidden) override;
    void DoSetPosition(int position) override;
    void DoStop() override;

    QPointer<QProgressBar> mBar; ///< Null unless a run is being shown.
};
