#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "speech/PWSpeechEditNarratorPanel.h"

class QListWidget;
class QPushButton;

/// The Narrator page of the voice sheet: the narrator's actor, and the elements that the narrator reads.
class PXEditNarratorVoicePage : public PXSheetPage, public PWSpeechEditNarratorPanel {
public:
    PXEditNarratorVoicePage(const PWElementList& elements, const std::vector<PWActor>& actors, PWVoicePrefs& prefs);

    void OnSetActive();

    void SetElementCheck(int index, bool checked) override;
    [[nodiscard]] bool IsElementUnchecked(int index) const override;

protected:
    bool DoDataExchange(Direction direction) override;

private:
    void Save();
    void Preview();

    QListWidget* mActorList;
    QPushButton* mPreview;
    QListWidget* mElementList;
};
