#pragma once

#include "dialogs/controls/PXPropertySheet.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWCharacter.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/elements/PWElementList.h"

#include <vector>

class PWScript;
class PXEditNarratorVoicePage;
class PXEditVoices;
class PXPremiumVoicesPage;

/// Who reads what in a table read: the Characters, Narrator and Actors pages, and at the premium level the Premium
/// Voices page. The pages work on copies, which OK stores over the script's all at once.
class PXEditCharacterVoicesSheet : public PXPropertySheet {
public:
    PXEditCharacterVoicesSheet(const PWElementList& elements, std::vector<PWCharacter> characters,
                               std::vector<PWActor> actors, PWVoicePrefs prefs);

    /// Stores the copies over the script's; true when that changed anything.
    bool StoreInto(PWScript& script) const;

    [[nodiscard]] const std::vector<PWActor>& GetActors() const { return mActors; }
    [[nodiscard]] const std::vector<PWCharacter>& GetCharacters() const { return mCharacters; }
    [[nodiscard]] const PWVoicePrefs& GetPrefs() const { return mPrefs; }

private:
    void OnPageChanged(int index);

    PWElementList mElements;
    std::vector<PWCharacter> mCharacters;
    std::vector<PWActor> mActors;
    PWVoicePrefs mPrefs;
    PXEditVoices* mCharactersPage;
    PXEditNarratorVoicePage* mNarratorPage;
    /// Null below the premium level.
    PXPremiumVoicesPage* mPremiumPage = nullptr;
    int mActivePage = 0;
};
