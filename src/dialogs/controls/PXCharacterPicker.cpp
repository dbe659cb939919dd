#include "dialogs/controls/PXCharacterPicker.h"

#include "dialogs/controls/PXForm.h"
#include "panes/windows/PWDisplayMgr.h"
#include "script/cast/PWCastList.h"
#include "script/scenes/PWSceneCharacterUtils.h"

PXCharacterPicker::PXCharacterPicker(PWScript& script, const std::string& title)
    : PXDialog(QString::fromStdString(title)), mCast(GetForm().Add("Choose a character:", new QComboBox)) {
    PWCastList cast = PWSceneCharacterUtils(script).GetAllCharacters();
    cast.Sort(CastListSortOrder::Alphabetical);
    FillComboBox(*mCast, cast, &PWCastMember::GetName);
    GetOKButton()->setEnabled(!cast.empty());
}

std::string PXCharacterPicker::GetChosenName() const {
    return mCast->currentText().toStdString();
}

std::string PXCharacterPickerDlgFactory::PickCharacter(const std::string& title) {
    PWScript* script = PWDisplayMgr::GetInstance()->GetActiveScript();
    if (!script)
        return {};
    PXCharacterPicker picker(*script, title);
    return picker.Run() ? picker.GetChosenName() : std::string();
}
