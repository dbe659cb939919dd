#include "dialogs/voices/PXEditCharacterVoicesSheet.h"

#include "dialogs/voices/PXEditActors.h"
#include "dialogs/voices/PXEditNarratorVoicePage.h"
#include "dialogs/voices/PXEditVoices.h"
#include "dialogs/voices/PXPremiumVoicesPage.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "speech/premium/PWPremiumVoices.h"
#include "tables/keys/SpeechStrings.h"

#include <QTabWidget>

#include <set>
#include <string>

PXEditCharacterVoicesSheet::PXEditCharacterVoicesSheet(const PWElementList& elements,
                                                       std::vector<PWCharacter> characters, std::vector<PWActor> actors,
                                                       PWVoicePrefs prefs)
    : PXPropertySheet(ToQString(strings::kCharacterVoicesTitle.GetString())), mElements(elements),
      mCharacters(std::move(characters)), mActors(std::move(actors)), mPrefs(std::move(prefs)) {
    mCharactersPage = AddPage(new PXEditVoices(mCharacters, mActors));
    mNarratorPage = AddPage(new PXEditNarratorVoicePage(mElements, mActors, mPrefs));
    AddPage(new PXEditActors(mActors));
    if (PWPremiumVoices::IsPremiumLevel())
        mPremiumPage = AddPage(new PXPremiumVoicesPage(mCharacters, mPrefs));
    connect(&GetTabs(), &QTabWidget::currentChanged, this, &PXEditCharacterVoicesSheet::OnPageChanged);
}

void PXEditCharacterVoicesSheet::OnPageChanged(int index) {
    // A page that is left keeps what was chosen on it; the one shown lists the actors as they now are.
    if (auto* left = dynamic_cast<PXPropertyPage*>(GetTabs().widget(mActivePage)))
        left->ExchangeData(PXPropertyPage::Direction::FromControls);
    mActivePage = index;
    QWidget* shown = GetTabs().widget(index);
    if (shown == mCharactersPage)
        mCharactersPage->OnSetActive();
    else if (shown == mNarratorPage)
        mNarratorPage->OnSetActive();
    else if (shown == mPremiumPage)
        mPremiumPage->RefreshData();
}

namespace {

/// Whether the two read alike. A script read from its file may skip the empty name, which marks that no element is
/// skipped and names no element, so the Narrator page's choices, which never hold it, do not change the script.
bool ReadsAlike(const PWVoicePrefs& one, const PWVoicePrefs& other) {
    const auto named = [](std::set<std::string> skipped) {
        skipped.erase(std::string());
        return skipped;
    };
    return one.GetNarratorCharacter() == other.GetNarratorCharacter() &&
           named(one.GetNarratorElements()) == named(other.GetNarratorElements());
}

} // namespace

bool PXEditCharacterVoicesSheet::StoreInto(PWScript& script) const {
    const bool changed = script.GetCharacterList() != mCharacters || script.GetActorList() != mActors ||
                         !ReadsAlike(script.GetVoicePrefs(), mPrefs);
    script.GetCharacterList() = mCharacters;
    script.GetActorList() = mActors;
    script.GetVoicePrefs() = mPrefs;
    return changed;
}
