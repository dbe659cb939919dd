#include "dialogs/spelling/PXSpellCheckerDialog.h"

#include "core/errors/PWErrors.h"
#include "dialogs/spelling/PXSpellCheckOptPage.h"
#include "dialogs/spelling/PXSpellCheckPage.h"
#include "platform/qt/ui/PXApp.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr char kObjectName[] = "SpellingDialog";

} // namespace

PXSpellCheckerDialog& PXSpellCheckerDialog::Get() {
    QWidget& mainWindow = *PXApp::GetMainWnd();
    auto* dialog =
        dynamic_cast<PXSpellCheckerDialog*>(mainWindow.findChild<QDialog*>(kObjectName, Qt::FindDirectChildrenOnly));
    return dialog ? *dialog : *new PXSpellCheckerDialog(mainWindow);
}

PXSpellCheckerDialog::PXSpellCheckerDialog(QWidget& mainWindow)
    : QDialog(&mainWindow), mPages(new QTabWidget), mCheckPage(new PXSpellCheckPage),
      mOptionsPage(new PXSpellCheckOptPage(true)) {
    setObjectName(kObjectName);
    setWindowTitle("Spelling");
    PXApp::HandKeyboardBack(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages);
    mPages->setAccessibleName("Pages");
    mPages->addTab(mCheckPage, "Spell Check");
    mPages->addTab(mOptionsPage, "Options");
    connect(mPages, &QTabWidget::currentChanged, this, [this](int page) {
        pw::RunGuarded([&] {
            if (page == 0)
                mOptionsPage->Save();
            else
                mOptionsPage->Load();
        });
    });
}

void PXSpellCheckerDialog::Show() {
    show();
    raise();
    activateWindow();
    mPages->setCurrentWidget(mCheckPage);
    mCheckPage->StartCheck();
}

void PXSpellCheckerDialog::closeEvent(QCloseEvent* event) {
    pw::RunGuarded([this] {
        if (mPages->currentWidget() == mOptionsPage)
            mOptionsPage->Save();
    });
    QDialog::closeEvent(event);
}
