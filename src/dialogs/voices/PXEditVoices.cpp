#include "dialogs/voices/PXEditVoices.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/voices/VoicePageControls.h"
#include "platform/qt/PXConversions.h"

#include <QSignalBlocker>

using namespace pw::voices;

PXEditVoices::PXEditVoices(std::vector<PWCharacter>& characters, const std::vector<PWActor>& actors)
    : PXSheetPage("Characters"), mCharacters(characters), mActors(actors) {
    const std::vector<PXForm*> columns = GetForm().AddColumns(2);
    mCharacterList = AddListUnderLabel(*columns[0], "&Characters:");
    mActorList = AddListUnderLabel(*columns[1], "&Actors:");
    mPreview = columns[1]->Add(MakeButton("&Preview", [this] { Preview(); }));

    FillActorList(*mActorList, mActors);
    if (!mActors.empty())
        mActorList->setCurrentRow(0);
    for (const PWCharacter& character : mCharacters)
        mCharacterList->addItem(ToQString(character.GetName()).toUpper());
    if (!mCharacters.empty())
        mCharacterList->setCurrentRow(mCurrent);
    connect(mCharacterList, &QListWidget::currentRowChanged, this, &PXEditVoices::OnCharacterChanged);
    mPreview->setEnabled(!mActors.empty());
}

bool PXEditVoices::DoDataExchange(Direction direction) {
    if (direction == Direction::ToControls)
        Load();
    else
        Save();
    return true;
}

void PXEditVoices::Load() {
    const QSignalBlocker quiet(mActorList);
    const bool hasCharacter = mCurrent >= 0 && mCurrent < static_cast<int>(mCharacters.size());
    const int row = hasCharacter ? FindEntry(*mActorList, mCharacters[mCurrent].GetActor()) : -1;
    mActorList->setCurrentRow(row);
    if (row < 0)
        mActorList->clearSelection();
}

void PXEditVoices::Save() {
    const QListWidgetItem* actor = mActorList->currentItem();
    if (!actor || !actor->isSelected() || mCurrent < 0 || mCurrent >= static_cast<int>(mCharacters.size()))
        return;
    mCharacters[mCurrent].SetActor(actor->text().toStdString());
}

void PXEditVoices::OnCharacterChanged(int row) {
    Save();
    mCurrent = row;
    Load();
}

void PXEditVoices::OnSetActive() {
    {
        const QSignalBlocker quiet(mActorList);
        FillActorList(*mActorList, mActors);
    }
    mPreview->setEnabled(!mActors.empty());
    Load();
}

void PXEditVoices::Preview() {
    const int row = mActorList->currentRow();
    if (row < 0 || row >= static_cast<int>(mActors.size()) || !mActorList->currentItem()->isSelected())
        return;
    SpeakPreview(mActors[row].GetName(), mActors[row].GetVoiceSpec());
}
