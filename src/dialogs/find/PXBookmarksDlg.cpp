#include "dialogs/find/PXBookmarksDlg.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/find/PWEditBookmarksDialog.h"

#include <QListWidget>
#include <QShortcut>

PXBookmarksDlg::PXBookmarksDlg(PWEditBookmarksDialog& bookmarks)
    : PXDialog("Bookmarks"), mBookmarks(bookmarks), mName(new QLineEdit), mList(new QListWidget),
      mDeleteButton(MakeButton("&Delete", [this] { OnDelete(); })),
      mGoToButton(MakeButton("&Goto", [this] { OnGoTo(); })) {
    PXForm& form = GetForm();
    form.setRowWrapPolicy(QFormLayout::WrapAllRows);
    form.Add("&Bookmark name:", mName);
    NameControl(*form.Add(mList), "Bookmarks");
    form.AddRow({}, {mDeleteButton, mGoToButton});

    for (int index = 0; index < bookmarks.GetCount(); ++index)
        mList->addItem(QString::fromStdString(bookmarks.GetName(index)));
    mList->setCurrentRow(0);
    OnSelectionChanged();

    connect(mName, &QLineEdit::textEdited, this, [this](const QString& name) { OnRename(name); });
    connect(mList, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
    connect(mList, &QListWidget::itemDoubleClicked, this, [this] {
        mGoToButton->click();
        mName->setFocus();
    });
    new QShortcut(
        Qt::Key_Backspace, mList, this, [this] { OnDelete(); }, Qt::WidgetShortcut);
}

bool PXBookmarksDlg::OnOK() {
    mBookmarks.Apply();
    return true;
}

void PXBookmarksDlg::OnSelectionChanged() {
    const bool hasSelection = mList->currentRow() >= 0;
    for (QWidget* control : std::initializer_list<QWidget*>{mName, mList, mDeleteButton, mGoToButton})
        control->setEnabled(hasSelection);
    mName->setText(QString::fromStdString(mBookmarks.GetName(mList->currentRow())));
    mName->selectAll();
    if (!hasSelection)
        GetOKButton()->setFocus();
}

void PXBookmarksDlg::OnRename(const QString& name) {
    mBookmarks.Rename(name.toStdString(), mList->currentRow());
    mList->currentItem()->setText(name);
}

void PXBookmarksDlg::OnDelete() {
    const int row = mList->currentRow();
    mBookmarks.Remove(row);
    {
        const QSignalBlocker silence(mList);
        delete mList->takeItem(row);
        mList->setCurrentRow(std::min(row, mList->count() - 1));
    }
    OnSelectionChanged();
}

void PXBookmarksDlg::OnGoTo() {
    mBookmarks.GoTo(mList->currentRow());
}
