#include "dialogs/voices/PXEditNarratorVoicePage.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/voices/VoicePageControls.h"
#include "platform/qt/PXConversions.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/elements/PWElementList.h"

#include <QSignalBlocker>

using namespace pw::voices;

PXEditNarratorVoicePage::PXEditNarratorVoicePage(const PWElementList& elements, const std::vector<PWActor>& actors,
                                                 PWVoicePrefs& prefs)
    : PXSheetPage("Narrator"), PWSpeechEditNarratorPanel(elements, actors, prefs) {
    const std::vector<PXForm*> columns = GetForm().AddColumns(2);
    mActorList = AddListUnderLabel(*columns[0], "Narrator &voice:");
    mPreview = columns[0]->Add(MakeButton("&Preview", [this] { Preview(); }));
    mElementList = AddListUnderLabel(*columns[1], "&Narrator reads:");
    for (int index = 0; index < elements.GetCount(); ++index) {
        auto* item = new QListWidgetItem(ToQString(elements.GetElementAt(index).GetName()), mElementList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    FillActorList(*mActorList, actors);
    mPreview->setEnabled(!actors.empty());
}

void PXEditNarratorVoicePage::SetElementCheck(int index, bool checked) {
    if (QListWidgetItem* item = mElementList->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool PXEditNarratorVoicePage::IsElementUnchecked(int index) const {
    const QListWidgetItem* item = mElementList->item(index);
    return item && item->checkState() != Qt::Checked;
}

bool PXEditNarratorVoicePage::DoDataExchange(Direction direction) {
    if (direction == Direction::ToControls)
        LoadElementChecks(); // The narrator's actor is not shown: choosing one replaces the narrator.
    else
        Save();
    return true;
}

void PXEditNarratorVoicePage::Save() {
    if (const QListWidgetItem* actor = mActorList->currentItem(); actor && actor->isSelected()) {
        PWCharacter narrator("Narrator");
        narrator.SetActor(actor->text().toStdString());
        GetPrefs().SetNarratorCharacter(std::move(narrator));
    }
    SaveElementChecks();
}

void PXEditNarratorVoicePage::OnSetActive() {
    const QSignalBlocker quiet(mActorList);
    FillActorList(*mActorList, GetActors());
    mPreview->setEnabled(!GetActors().empty());
}

void PXEditNarratorVoicePage::Preview() {
    const int row = mActorList->currentRow();
    if (row < 0 || row >= static_cast<int>(GetActors().size()) || !mActorList->currentItem()->isSelected())
        return;
    SpeakPreview(GetActors()[row].GetName(), GetActors()[row].GetVoiceSpec());
}
