#pragma once

#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXSheetPage.h"

#include <vector>

class QTabWidget;

/// A dialog of tabbed pages. OK lets every page check its values; only if none refuses are they applied.
class PXPropertySheet : public PXDialog {
public:
    explicit PXPropertySheet(const QString& title);

    /// The sheet comes to own the page. Without a title the tab shows the page's own.
    template <class Page>
    Page* AddPage(Page* page, const QString& title = {}) {
        AppendPage(page, title);
        return page;
    }
    [[nodiscard]] QTabWidget& GetTabs() { return *mTabs; }

    /// Runs the sheet and, on OK, applies its pages in their order.
    bool DoModal();
    void ApplyPages();

protected:
    bool OnOK() override;

private:
    void AppendPage(PXSheetPage* page, const QString& title);

    QTabWidget* mTabs;
    std::vector<PXSheetPage*> mPages;
};
