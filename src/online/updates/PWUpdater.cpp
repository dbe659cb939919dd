#include "online/updates/PWUpdater.h"

#include "core/PWScopedHandler.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWPreference.h"

void PWUpdater::CheckForUpdates(bool quietly) {
    if (mChecking)
        return;
    mChecking = true;
    const PWScopedHandler done([this] { mChecking = false; });

    const PWUpdateCheckResult result = PWUpdateChecker::Check(mOurVersion);
    if (result.outcome == PWUpdateOutcome::NewerVersion)
        ShowNewerVersion(result.item);
    else if (!quietly)
        PWDialogFactory::Message(result.Describe(mOurVersion), {}, DialogChoices::OK,
                                 result.outcome == PWUpdateOutcome::UpToDate ? kInformationDialogType
                                                                             : kWarningDialogType);
}

bool PWUpdater::ChecksAutomatically() {
    return PWPreference().Get(kCheckAutomaticallyKey, false) && PWUpdateChecker::IsConfigured();
}
