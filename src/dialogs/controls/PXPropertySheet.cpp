#include "dialogs/controls/PXPropertySheet.h"

#include "dialogs/controls/PXForm.h"

#include <QTabWidget>

PXPropertySheet::PXPropertySheet(const QString& title) : PXDialog(title), mTabs(GetForm().Add(new QTabWidget)) {
    NameControl(*mTabs, title);
    mTabs->setUsesScrollButtons(false);
}

void PXPropertySheet::AppendPage(PXSheetPage* page, const QString& title) {
    mPages.push_back(page);
    mTabs->addTab(page, title.isEmpty() ? page->windowTitle() : title);
    page->ExchangeData(PXPropertyPage::Direction::ToControls);
}

bool PXPropertySheet::DoModal() {
    if (!Run())
        return false;
    ApplyPages();
    return true;
}

void PXPropertySheet::ApplyPages() {
    for (PXSheetPage* page : mPages)
        page->Apply();
}

bool PXPropertySheet::OnOK() {
    for (PXSheetPage* page : mPages) {
        if (!page->ExchangeData(PXPropertyPage::Direction::FromControls)) {
            mTabs->setCurrentWidget(page);
            return false;
        }
    }
    return true;
}
