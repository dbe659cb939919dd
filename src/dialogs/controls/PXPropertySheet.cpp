#include "dialogs/controls/PXPropertySheet.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXPageKeys.h"

#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

namespace {

/// Asks for the size of the tabs, which is that of their largest page. On a small or magnified screen the sheet can
/// still shrink to the screen, and its pages then scroll, where OK and Cancel were pushed off the screen's edge.
class TabsScroller final : public QScrollArea {
public:
    explicit TabsScroller(QTabWidget& tabs) : mTabs(tabs) {
        setFrameShape(QFrame::NoFrame);
        // The keyboard goes to the controls of the pages, which it scrolls into view, and never to the unnamed
        // scroller around them: the sheet opened on it, and Tab stopped on it once a round.
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(&tabs);
    }

    [[nodiscard]] QSize sizeHint() const override {
        QSize size = mTabs.sizeHint();
        if (mTabs.hasHeightForWidth())
            size.setHeight(std::max(size.height(), mTabs.heightForWidth(size.width())));
        return size;
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 3;
        return {scrollBar, scrollBar};
    }

private:
    QTabWidget& mTabs;
};

} // namespace

PXPropertySheet::PXPropertySheet(const QString& title) : PXDialog(title), mTabs(new QTabWidget) {
    GetForm().Add(new TabsScroller(*mTabs));
    NameControl(*mTabs, title);
    mTabs->setUsesScrollButtons(false);
    KeepPageKeys(*mTabs);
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
