#pragma once

#include "platform/progress/PWProgressUpdaterImp.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>

#include <chrono>

/// Shows progress in the main window's bar, if there is a main window.
class PXProgressUpdater : public PWProgressUpdaterImp {
public:
    /// Work that has thrown must not leave its bar standing.
    ~PXProgressUpdater() override { DoStop(); }

    /// The bar is painted at once, as the work holds the event loop, but no more often than a screen at 120 Hz shows.
    static constexpr std::chrono::nanoseconds kFrame{8'333'333};

private:
    void DoStart(const std::string& title, int maximum, bool hidden) override;
    void DoSetPosition(int position) override;
    void DoStop() override;

    QPointer<QProgressBar> mBar; ///< Null unless a run is being shown.
    QElapsedTimer mPainted;      ///< Since the bar was last painted at once; invalid before the first.
};
