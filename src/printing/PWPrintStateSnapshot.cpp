#include "printing/PWPrintStateSnapshot.h"

#include "document/PWDocument.h"

PWPrintStateSnapshot::PWPrintStateSnapshot(const PWDocument& document)
    : mSpec(document.GetPrintSpec()), mPageRange(mSpec->GetPageRange()),
      mSettings(PWPrintSettings::GetPrintSettings()) {
    mSpec->SetPageRange({});
    PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    settings.backwards = false;
    settings.whichPages = PWPrintSettings::WhichPages::All;
    settings.revisionMode = PWPrintSettings::RevisionMode::EntireRange;
    settings.SetCharacterSides({});
}

PWPrintStateSnapshot::~PWPrintStateSnapshot() {
    mSpec->SetPageRange(mPageRange);
    PWPrintSettings::GetPrintSettings() = mSettings;
}
