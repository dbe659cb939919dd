#include "dialogs/typing/PXTypewisePage.h"

#include "dialogs/controls/PXForm.h"
#include "editing/script/PWTypewiseDialog.h"

#include <QListWidget>

namespace {
constexpr int kMaxNameLength = 63;
}

PXTypewisePage::PXTypewisePage(const QString& title, PWTypewiseDialog& core, TypewiseKind kind, const QString& newName,
                               std::string* separator)
    : PXSheetPage(title), mCore(core), mKind(kind), mNewName(newName), mName(new QLineEdit), mList(new QListWidget),
      mDelete(MakeButton("&Delete", [this] { OnDelete(); })) {
    PXForm& form = GetForm();
    form.Add("N&ame:", mName)->setMaxLength(kMaxNameLength);
    if (separator)
        form.AddEdit("&Separator:", *separator);
    form.Add(mList)->setAccessibleName(title);
    mList->setDragDropMode(QListWidget::InternalMove);
    form.AddRow({}, {MakeButton("&New", [this] { OnNew(); }), MakeButton("&Rebuild", [this] { OnRebuild(); }),
                     MakeButton("Alpha&betize", [this] { OnAlphabetize(); }), mDelete});
    setFocusProxy(mName);

    connect(mName, &QLineEdit::textEdited, this, &PXTypewisePage::OnNameEdited);
    connect(mList, &QListWidget::currentItemChanged, mName, [this] { OnSelChange(); });
    connect(mList, &QListWidget::itemDoubleClicked, mName, qOverload<>(&QWidget::setFocus));
    connect(mList->model(), &QAbstractItemModel::rowsMoved, this, [this] { mEdited = true; });
    FillList();
}

PWTypewiseDialog& PXTypewisePage::Core() {
    mCore.SetCurrentKind(mKind);
    return mCore;
}

void PXTypewisePage::FillList() {
    mList->clear();
    const bool capitals = Core().IsCurrentListAllCaps();
    const std::unique_ptr<PWNameListAdapter> entries = mCore.GetAdapterForKind(mKind);
    for (std::size_t index = 0; index < entries->Size(); ++index) {
        const QString name = QString::fromStdString(entries->At(index)->GetName());
        mList->addItem(capitals ? name.toUpper() : name);
    }
    mEdited = false;
    mList->setCurrentRow(0);
    OnSelChange();
}

void PXTypewisePage::SaveList() {
    if (!mEdited)
        return;
    std::vector<std::string> names;
    for (int row = 0; row < mList->count(); ++row)
        names.push_back(mList->item(row)->text().toStdString());
    Core().ReplaceCurrentList(names);
}

void PXTypewisePage::OnSelChange() {
    const QListWidgetItem* item = mList->currentItem();
    mDelete->setEnabled(item != nullptr);
    mName->setEnabled(item != nullptr);
    mName->setText(item ? item->text() : QString());
}

void PXTypewisePage::OnNameEdited(const QString& name) {
    if (Core().IsCurrentListAllCaps() && name != name.toUpper()) {
        const auto caret = static_cast<int>(name.left(mName->cursorPosition()).toUpper().size());
        mName->setText(name.toUpper());
        mName->setCursorPosition(caret);
    }
    mList->currentItem()->setText(mName->text());
    mEdited = true;
}

void PXTypewisePage::OnNew() {
    mEdited = true;
    mList->addItem(mNewName);
    mList->setCurrentRow(mList->count() - 1);
    mName->setFocus();
    mName->selectAll();
}

void PXTypewisePage::OnDelete() {
    mEdited = true;
    const std::unique_ptr<QListWidgetItem> deleted(mList->takeItem(mList->currentRow()));
    OnSelChange();
}

void PXTypewisePage::OnRebuild() {
    Core().RebuildCurrentList();
    FillList();
}

void PXTypewisePage::OnAlphabetize() {
    SaveList();
    Core().SortCurrentList();
    FillList();
}
