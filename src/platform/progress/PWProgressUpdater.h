#pragma once

#include "platform/dialogs/PWDialogFactory.h"
#include "platform/progress/PWProgressUpdaterImp.h"

/// Reports the progress of a long operation in the main window's progress bar. It handles no events.
class PWProgressUpdater {
public:
    PWProgressUpdater() : mImp(PWDialogFactory::Get().CreateProgressUpdater()) {}

    void StartProgress(const std::string& title, int maximum, bool hidden = false) {
        mImp->Start(title, maximum, hidden);
    }
    void UpdateProgress(int value) { mImp->Update(value); }
    void StopProgress() { mImp->Stop(); }

private:
    std::unique_ptr<PWProgressUpdaterImp> mImp;
};
