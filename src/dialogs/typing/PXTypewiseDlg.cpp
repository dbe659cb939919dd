#include "dialogs/typing/PXTypewiseDlg.h"

#include "dialogs/options/PXTypewiseOptionsPage.h"
#include "dialogs/typing/PXSeparatedTypewisePage.h"
#include "dialogs/typing/PXTypewisePage.h"
#include "platform/qt/PXConversions.h"
#include "script/text/PWSPText.h"
#include "tables/keys/TypewiseStrings.h"

#include <QTabWidget>

namespace {

struct ListPage {
    const char* title;
    TypewiseKind kind;
    bool separated;
};

/// In the order of the tabs.
constexpr ListPage kListPages[] = {
    {"Characters", TypewiseKind::Characters, false},   {"Extensions", TypewiseKind::Extensions, false},
    {"Scene Intros", TypewiseKind::SceneIntros, true}, {"Locations", TypewiseKind::Locations, false},
    {"Times", TypewiseKind::TimesOfDay, true},         {"Transitions", TypewiseKind::Transitions, false},
};

/// Stores its preferences at once, whatever becomes of the lists.
void ShowTypewiseOptions() {
    PXPropertySheet sheet(ToQString(strings::kTypewiseOptionsTitle.GetString()));
    sheet.AddPage(new PXTypewiseOptionsPage);
    sheet.DoModal();
}

} // namespace

PXTypewiseDlg::PXTypewiseDlg(PWSPText& text) : PXPropertySheet("Typewise"), PWTypewiseDialog(text), mText(text) {
    for (const auto& [title, kind, separated] : kListPages) {
        PWTypewiseDialog& core = *this;
        if (!separated) {
            mPages.push_back(AddPage(new PXTypewisePage(title, core, kind)));
            continue;
        }
        auto* page = AddPage(new PXSeparatedTypewisePage(title, core, kind));
        (kind == TypewiseKind::SceneIntros ? mSceneIntros : mTimesOfDay) = page;
        mPages.push_back(page);
    }
    mSceneIntros->SetSeparator(text.GetSceneIntrosSeparator());
    mTimesOfDay->SetSeparator(text.GetTimesOfDaySeparator());
    connect(&GetTabs(), &QTabWidget::currentChanged, this, &PXTypewiseDlg::OnPageChanged);
    mPages.front()->setFocus(); // its name field
    AddButton("&Options...", ShowTypewiseOptions);
}

void PXTypewiseDlg::OnPageChanged(int index) {
    if (index < 0 || index >= static_cast<int>(mPages.size()))
        return;
    mPages[mActivePage]->OnKillActive();
    mActivePage = index;
    mPages[index]->OnSetActive();
}

bool PXTypewiseDlg::StoreSeparators() {
    const std::string sceneIntros = mSceneIntros->GetSeparator();
    const std::string timesOfDay = mTimesOfDay->GetSeparator();
    const bool changed = sceneIntros != mText.GetSceneIntrosSeparator() || timesOfDay != mText.GetTimesOfDaySeparator();
    mText.SetSceneIntrosSeparator(sceneIntros);
    mText.SetTimesOfDaySeparator(timesOfDay);
    return changed;
}

bool PXTypewiseDlg::Edit() {
    if (!DoModal()) {
        RestoreLists();
        return false;
    }
    // A new separator is saved with the script as its lists are, so it too makes the script modified.
    const bool separated = StoreSeparators();
    return separated || IsModified();
}
