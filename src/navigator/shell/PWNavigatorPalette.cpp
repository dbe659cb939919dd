#include "navigator/shell/PWNavigatorPalette.h"

#include "navigator/tables/PWDynamicTableDelegatePrefs.h"

void PWNavigatorPalette::RestoreVisibility() {
    const bool current = PWExperimentalSettings::GetDefaultString(PWExperimentalSettings::kNavigatorVersionKey,
                                                                  PWExperimentalSettings::kNavigatorVersion) ==
                         PWExperimentalSettings::kNavigatorVersion;
    PWNavigatorPalette* palette = current ? GetInstance() : nullptr;
    if (!palette)
        return;
    if (palette->WasVisible())
        palette->Show();
    else
        palette->Hide();
}
