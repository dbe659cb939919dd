#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "script/cast/PWCharacter.h"

#include <map>
#include <vector>

class PWPremiumActor;
class PWVoicePrefs;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

/// The Premium Voices page of the voice sheet, shown at the premium level: a premium voice for a character or the
/// narrator, found by searching and filtering the catalogue by its labels, with its description, its preview and a
/// sample of any text in it.
class PXPremiumVoicesPage : public PXSheetPage {
public:
    PXPremiumVoicesPage(std::vector<PWCharacter>& characters, PWVoicePrefs& prefs);

    /// Lists the voices that match the search and the filters, and selects the current character's.
    void RefreshData();
    /// Hands back the tool tip of the sample's button: what speaking the sample costs.
    [[nodiscard]] QString GetSampleCostText() const;

private:
    void InitPremiumVoicesTab();
    [[nodiscard]] PWCharacter* GetCurrentCharacter();
    [[nodiscard]] const PWPremiumActor* GetSelectedPremiumActor() const;
    void SelectRowForPremiumTable();
    void OnPremiumTableSelectionChanged();
    void OnClearPremiumClicked();
    void OnPremiumPreviewClicked();
    void PlayPremiumSample();
    void UpdatePopover();
    void UpdatePremiumPreviewButton();

    std::vector<PWCharacter>& mCharacters;
    PWVoicePrefs& mPrefs;
    bool mSelecting = false;
    QListWidget* mCharacterList;
    QLineEdit* mSearch;
    std::map<std::string, QComboBox*> mFilters;
    QTableWidget* mVoiceTable;
    QLabel* mDescription;
    QPushButton* mPlayPreview;
    QLineEdit* mSampleText;
    QPushButton* mSpeakSample;
    QPushButton* mClear;
};
