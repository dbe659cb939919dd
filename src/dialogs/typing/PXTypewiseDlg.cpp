#include "dialogs/typing/PXTypewiseDlg.h"

#include "dialogs/options/PXTypewiseOptionsPage.h"
#include "dialogs/typing/PXTypewisePage.h"
#include "platform/qt/PXConversions.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/keys/TypewiseStrings.h"

namespace {

void ShowTypewiseOptions() {
    PXPropertySheet sheet(ToQString(strings::kTypewiseOptionsTitle.GetString()));
    sheet.AddPage(new PXTypewiseOptionsPage);
    sheet.DoModal();
}

} // namespace

PXTypewiseDlg::PXTypewiseDlg(PWSPText& text)
    : PXPropertySheet("Typewise"), PWTypewiseDialog(text), mLists(text.GetData()),
      mSceneIntroSeparator(mLists.sceneIntroSeparator), mTimeOfDaySeparator(mLists.timeOfDaySeparator) {
    AddList("Characters", TypewiseKind::Characters, strings::kNewCharacterEntry.GetString());
    AddList("Extensions", TypewiseKind::Extensions, strings::kNewExtensionEntry.GetString());
    AddList("Scene Intros", TypewiseKind::SceneIntros, " ", &mSceneIntroSeparator);
    AddList("Locations", TypewiseKind::Locations, strings::kNewLocationEntry.GetString());
    AddList("Times", TypewiseKind::TimesOfDay, strings::kNewTimeEntry.GetString(), &mTimeOfDaySeparator);
    AddList("Transitions", TypewiseKind::Transitions, strings::kNewTransitionEntry.GetString());
    AddButton("&Options...", ShowTypewiseOptions);
}

void PXTypewiseDlg::AddList(const QString& title, TypewiseKind kind, const std::string& newName,
                            std::string* separator) {
    mListPages.push_back(AddPage(new PXTypewisePage(title, *this, kind, ToQString(newName), separator)));
}

bool PXTypewiseDlg::Edit() {
    if (!DoModal()) {
        RestoreLists();
        return false;
    }
    const bool separated =
        mLists.sceneIntroSeparator != mSceneIntroSeparator || mLists.timeOfDaySeparator != mTimeOfDaySeparator;
    mLists.sceneIntroSeparator = mSceneIntroSeparator;
    mLists.timeOfDaySeparator = mTimeOfDaySeparator;
    return separated || IsModified() || std::ranges::any_of(mListPages, &PXTypewisePage::WasEdited);
}
