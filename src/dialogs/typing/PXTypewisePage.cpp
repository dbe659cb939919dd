#include "dialogs/typing/PXTypewisePage.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/typing/PXItemDragList.h"
#include "editing/script/PWTypewiseDialog.h"
#include "platform/qt/PXConversions.h"
#include "tables/keys/TypewiseStrings.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

namespace {

constexpr int kMaxNameLength = 63;

/// What New puts in a list. A scene intro starts as a blank, since its neighbours differ by a letter or two.
std::string GetNewRowText(TypewiseKind kind) {
    switch (kind) {
    case TypewiseKind::Extensions:
        return strings::kNewExtensionEntry.GetString();
    case TypewiseKind::SceneIntros:
        return " ";
    case TypewiseKind::Locations:
        return strings::kNewLocationEntry.GetString();
    case TypewiseKind::TimesOfDay:
        return strings::kNewTimeEntry.GetString();
    case TypewiseKind::Transitions:
        return strings::kNewTransitionEntry.GetString();
    default:
        return strings::kNewCharacterEntry.GetString();
    }
}

} // namespace

PXTypewisePage::PXTypewisePage(const QString& title, PWTypewiseDialog& core, TypewiseKind kind)
    : PXSheetPage(title), mKind(kind), mCore(core), mName(new QLineEdit), mNameRow(new QHBoxLayout),
      mList(new PXItemDragList), mDelete(MakeButton("&Delete", [this] { OnDelete(); })) {
    PXForm& form = GetForm();
    auto* nameLabel = new QLabel("N&ame:");
    nameLabel->setBuddy(mName);
    NameControl(*mName, nameLabel->text());
    mName->setMaxLength(kMaxNameLength);
    mNameRow->addWidget(mName, 1);
    form.addRow(nameLabel, mNameRow);
    form.Add(mList)->setAccessibleName(title);
    form.AddRow({}, {MakeButton("&New", [this] { OnNew(); }), MakeButton("&Rebuild", [this] { OnRebuild(); }),
                     MakeButton("Alpha&betize", [this] { OnAlphabetize(); }), mDelete});
    setFocusProxy(mName);

    connect(mName, &QLineEdit::textEdited, this, &PXTypewisePage::OnNameEdited);
    connect(mList, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(mList, &QListWidget::itemDoubleClicked, mName, qOverload<>(&QWidget::setFocus));
    mList->SetOwner(this);
    FillList();
}

void PXTypewisePage::AddBesideName(const QString& label, QWidget* control) {
    auto* caption = new QLabel(label);
    caption->setBuddy(control);
    NameControl(*control, label);
    mNameRow->addWidget(caption);
    mNameRow->addWidget(control);
}

PWTypewiseDialog& PXTypewisePage::Core() {
    mCore.SetCurrentKind(mKind);
    return mCore;
}

void PXTypewisePage::MarkEdited() {
    mEdited = true;
    mCore.SetModified();
}

void PXTypewisePage::OnSetActive() {
    FillList();
}

void PXTypewisePage::OnKillActive() {
    SaveList();
}

void PXTypewisePage::FillList() {
    {
        const QSignalBlocker quiet(mList);
        mList->clear();
        mCapitals = Core().IsCurrentListAllCaps();
        const std::unique_ptr<PWNameListAdapter> entries = mCore.GetAdapterForKind(mKind);
        for (int index = 0; index < entries->GetCount(); ++index) {
            const QString name = ToQString(entries->GetAt(index)->GetName());
            mList->addItem(mCapitals ? name.toUpper() : name);
        }
        if (mList->count() > 0)
            mList->setCurrentRow(0);
    }
    mEdited = false;
    OnSelChange();
}

void PXTypewisePage::SaveList() {
    if (!mEdited)
        return;
    std::vector<std::string> names;
    for (int row = 0; row < mList->count(); ++row)
        names.push_back(mList->item(row)->text().toStdString());
    Core().ReplaceCurrentList(names);
    mEdited = false;
}

void PXTypewisePage::OnSelChange() {
    mSelected = mList->currentRow();
    const bool selected = mSelected >= 0;
    mDelete->setEnabled(selected);
    mName->setEnabled(selected);
    if (!selected)
        mName->clear();
    else if (!mList->hasFocus()) // moving through the list by keys keeps the focus there
        mName->setFocus();
    if (!mList->IsDragging())
        ExchangeData(Direction::ToControls);
}

void PXTypewisePage::OnRowMoved() {
    MarkEdited();
    OnSelChange();
}

bool PXTypewisePage::DoDataExchange(Direction direction) {
    if (mSelected < 0 || mSelected >= mList->count())
        return true;
    mCore.SetCurrentKind(mKind);
    QListWidgetItem& row = *mList->item(mSelected);
    if (direction == Direction::ToControls) {
        // A name learnt as it was typed may be longer than one can be typed here; the field shows it whole, since a
        // field cuts what it is given to its length, and the row would follow it.
        mName->setMaxLength(std::max(kMaxNameLength, static_cast<int>(row.text().size())));
        // A field of capitals turns what it is given into capitals, and the row follows it.
        mName->setText(mCapitals ? row.text().toUpper() : row.text());
        mName->selectAll();
    }
    if (mName->text() != row.text()) {
        row.setText(mName->text());
        MarkEdited();
    }
    return true;
}

void PXTypewisePage::OnNameEdited(const QString& name) {
    if (mCapitals && name != name.toUpper()) {
        const auto caret = static_cast<int>(name.left(mName->cursorPosition()).toUpper().size());
        mName->setText(name.toUpper());
        mName->setCursorPosition(caret);
    }
    MarkEdited();
    ExchangeData(Direction::FromControls);
}

void PXTypewisePage::OnNew() {
    MarkEdited();
    const QString text = ToQString(GetNewRowText(mKind));
    {
        const QSignalBlocker quiet(mList);
        mList->addItem(text);
        // As a list box selects by a typed prefix: the first row that begins with the text, in whatever case.
        for (int row = 0; row < mList->count(); ++row) {
            if (mList->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
                mList->setCurrentRow(row);
                break;
            }
        }
    }
    OnSelChange();
}

void PXTypewisePage::OnDelete() {
    if (mSelected < 0)
        return;
    MarkEdited();
    {
        const QSignalBlocker quiet(mList);
        const std::unique_ptr<QListWidgetItem> deleted(mList->takeItem(mSelected));
        if (mSelected >= mList->count())
            --mSelected;
        if (mSelected >= 0)
            mList->setCurrentRow(mSelected);
    }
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
