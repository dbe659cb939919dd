#include "dialogs/reports/PXScriptCastListDlg.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/reports/PXCastListTable.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"

#include <QButtonGroup>

PXScriptCastListDlg::PXScriptCastListDlg(const PWCastList& cast, PWScript& script)
    : PXDialog("Cast List Element Options"), mCast(cast), mScript(script),
      mTable(new PXCastListTable([this](int from, int to) { MoveRow(from, to); })) {
    GetForm().AddText("Display Characters in the following order:");
    auto* group = new QButtonGroup(this);
    const char* labels[] = {"&Alphabetical", "&Order of appearance in each scene", "&Custom order"};
    for (std::size_t index = 0; index < mOrders.size(); ++index) {
        mOrders[index] = GetForm().Add(new QRadioButton(labels[index]));
        group->addButton(mOrders[index]);
        connect(mOrders[index], &QRadioButton::clicked, this, [this] {
            mChanged = true;
            ShowChoice();
        });
    }
    TabToCheckedButton(*group);
    GetForm().Add(mTable);
    mOrders[static_cast<std::size_t>(script.GetCastListSetting())]->setChecked(true);
    PWSceneCharacterUtils(script).ApplyCustomOrder(mCast);
    mTable->ShowList(mCast);
    mTable->setCurrentRow(0);
    ShowChoice();
}

CastListSortOrder PXScriptCastListDlg::GetChoice() const {
    for (std::size_t index = 0; index < mOrders.size(); ++index) {
        if (mOrders[index]->isChecked())
            return static_cast<CastListSortOrder>(index);
    }
    return CastListSortOrder::Alphabetical;
}

void PXScriptCastListDlg::ShowChoice() {
    // The list can be arranged only while it gives the order.
    mTable->setEnabled(GetChoice() == CastListSortOrder::Custom);
}

void PXScriptCastListDlg::MoveRow(int from, int to) {
    if (from == to)
        return;
    const bool wasCurrent = mTable->currentRow() == from;
    mCast.MoveMember(from, to);
    mChanged = true;
    mTable->ShowList(mCast);
    if (wasCurrent)
        mTable->setCurrentRow(from < to ? to - 1 : to);
}

bool PXScriptCastListDlg::OnOK() {
    if (!mChanged)
        return true;
    mScript.SetCastListSetting(GetChoice());
    mScript.RefreshCastListOrder(mCast);
    pw::Notifications().PostGenericNotification(notifications::kCastListSortOrderChanged, &mScript);
    pw::Notifications().PostGenericNotification(notifications::kTextChanged,
                                                static_cast<PWTextInterface*>(mScript.GetText()));
    return true;
}

void RunCastListOptions(PWScript& script) {
    PXScriptCastListDlg(PWSceneCharacterUtils(script).GetAllCharacters(), script).Run();
}
