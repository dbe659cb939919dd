#include "dialogs/find/PXFindGotoDialog.h"

#include "core/errors/PWErrors.h"
#include "dialogs/find/PXFindReplacePage.h"
#include "dialogs/find/PXGotoPage.h"
#include "platform/qt/ui/PXApp.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"

#include <QEvent>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr char kObjectName[] = "FindGotoDialog";

} // namespace

PXFindGotoDialog& PXFindGotoDialog::Get() {
    QWidget& mainWindow = *PXApp::GetMainWnd();
    auto* dialog =
        dynamic_cast<PXFindGotoDialog*>(mainWindow.findChild<QDialog*>(kObjectName, Qt::FindDirectChildrenOnly));
    return dialog ? *dialog : *new PXFindGotoDialog(mainWindow);
}

PXFindGotoDialog::PXFindGotoDialog(QWidget& mainWindow)
    : QDialog(&mainWindow), mPages(new QTabBar), mFindReplacePage(new PXFindReplacePage), mGotoPage(new PXGotoPage) {
    setObjectName(kObjectName);
    setWindowTitle("Find/Goto");
    PXApp::HandKeyboardBack(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(mPages);
    layout->addWidget(mFindReplacePage);
    layout->addWidget(mGotoPage);
    mGotoPage->hide();
    mPages->setExpanding(false);
    mPages->setAccessibleName("Pages");
    mPages->addTab("Find/Replace");
    mPages->addTab("Go to");
    connect(mPages, &QTabBar::currentChanged, this, [this] { OnPageChanged(); });

    // The main window's keys do not reach a dialog.
    for (const CommandId id : {CommandId::Find, CommandId::FindNext, CommandId::GoTo}) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(QKeySequence::listFromString(FindCommandInfo(id)->shortcuts));
        connect(shortcut, &QShortcut::activated, [id] { PXCommandRouter::Get().Execute(id); });
    }
}

PWFindReplaceDialog& PXFindGotoDialog::GetFindReplacePage() const {
    return *mFindReplacePage;
}

void PXFindGotoDialog::ShowPage(Page page) {
    mPages->setCurrentIndex(static_cast<int>(page));
    show();
    raise();
    activateWindow();
    OnPageChanged();
}

void PXFindGotoDialog::OnPageChanged() {
    // Only the page in front takes room, so that the dialog covers no more of the script than it must.
    const bool goesTo = mPages->currentIndex() == static_cast<int>(Page::GoTo);
    mFindReplacePage->setVisible(!goesTo);
    mGotoPage->setVisible(goesTo);
    if (!isVisible())
        return;
    pw::RunGuarded([&] {
        if (goesTo)
            mGotoPage->OnSetActive();
        else
            mFindReplacePage->OnSetActive();
    });
}

void PXFindGotoDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The writer may have added pages, numbers or bookmarks meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        pw::RunGuarded([this] { mGotoPage->RefreshAll(); });
}
