#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWCharacter.h"

#include <vector>

class QListWidget;
class QPushButton;

/// The Characters page of the voice sheet: which actor reads each character.
class PXEditVoices : public PXSheetPage {
public:
    PXEditVoices(std::vector<PWCharacter>& characters, const std::vector<PWActor>& actors);

    /// The Actors page may have changed the actors.
    void OnSetActive();

protected:
    bool DoDataExchange(Direction direction) override;

private:
    void Load();
    void Save();
    void OnCharacterChanged(int row);
    void Preview();

    std::vector<PWCharacter>& mCharacters;
    const std::vector<PWActor>& mActors;
    int mCurrent = 0;
    QListWidget* mCharacterList;
    QListWidget* mActorList;
    QPushButton* mPreview;
};
