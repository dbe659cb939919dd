#include "navigator/qt/PXNavCastListPane.h"

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/scenes/PWScene.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

PXNavCastListPane::PXNavCastListPane(QWidget* parent)
    : QWidget(parent), mHeading(new QLabel), mList(new PXCastListTable), mAdd(new QPushButton(QStringLiteral("+"))),
      mRemove(new QPushButton(QStringLiteral("\u2212"))) {
    setAccessibleName(QStringLiteral("Cast List"));
    // The dock keeps its width; the pane fits itself in rather than widening it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    mList->setAccessibleName(QStringLiteral("Cast of the scene"));
    mAdd->setAccessibleName(QStringLiteral("Add a non-speaking character"));
    mAdd->setToolTip(mAdd->accessibleName());
    mRemove->setAccessibleName(QStringLiteral("Remove the non-speaking character"));
    mRemove->setToolTip(mRemove->accessibleName());
    mHeading->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mHeading);
    layout->addWidget(mList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mAdd);
    buttons->addWidget(mRemove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(mAdd, &QPushButton::clicked, this, [this] { AddNewNonSpeakingCharacterName(); });
    connect(mRemove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(mList, &QListWidget::currentRowChanged, this, [this] {
        if (!mFilling)
            AnnounceSelectedCharacter();
    });
    connect(mList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { NameEdited(item); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* to) { FocusMoved(to); });
    StartObserving();
    Refresh();
}

PXNavCastListPane::~PXNavCastListPane() {
    // The children's own destructors give the focus away, and this pane must not hear of that any more.
    disconnect(qApp, nullptr, this, nullptr);
    StopObserving();
}

void PXNavCastListPane::FocusMoved(QWidget* to) {
    const bool isIn = to && isAncestorOf(to);
    const bool wasIn = std::exchange(mHasFocus, isIn);
    if (isIn && !wasIn) {
        const PWNavigator* navigator = PWNavigator::GetInstance();
        if (PWNavigatorWindow* window = navigator ? navigator->GetNavigatorWindow() : nullptr)
            window->ConnectBottomPane(*this);
    }
    // The field in which a name is typed in place is the pane's edit, as the window knows one.
    const bool leftNameField = mNameFieldFocused && (mNameField.isNull() || to != mNameField.data());
    auto* field = isIn ? qobject_cast<QLineEdit*>(to) : nullptr;
    mNameFieldFocused = field != nullptr;
    mNameField = field;
    if (leftNameField)
        mEditMessages.DispatchMessage(PWGenericMessage(notifications::kEditLoseFocus));
}

void PXNavCastListPane::PrepareList() {
    // While a name is typed in place the list stays as it is.
    if (!mEditedName.empty())
        return;
    PWScript* script = GetActiveDocumentScript();
    const int index = GetSceneIndex();
    const PWScene scene = script && index >= 0 ? script->GetScene(index) : PWScene();
    const int selected = mList->currentRow();
    const QSignalBlocker quiet(mList);
    mFilling = true;
    mList->ShowList(scene.IsValid() ? scene.GetCastList() : PWCastList(), QStringLiteral("Speaks in the scene"),
                    QStringLiteral("In the scene without speaking"));
    mList->setCurrentRow(selected < mList->count() ? selected : -1);
    mFilling = false;
}

void PXNavCastListPane::ClearList() {
    if (!mEditedName.empty())
        return;
    const QSignalBlocker quiet(mList);
    mList->clear();
}

void PXNavCastListPane::ShowAddedCharacter(const std::string& name) {
    for (int row = 0; row < mList->count(); ++row) {
        QListWidgetItem* item = mList->item(row);
        if (item->text().toStdString() != name)
            continue;
        mEditedName = name;
        const QSignalBlocker quiet(mList);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        mList->setCurrentItem(item);
        mList->editItem(item);
        return;
    }
}

void PXNavCastListPane::NameEdited(QListWidgetItem* item) {
    if (mEditedName.empty() || !item)
        return;
    const std::string from = std::exchange(mEditedName, {});
    const std::string to = item->text().trimmed().toStdString();
    {
        const QSignalBlocker quiet(mList);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    ReplaceCharacter(from, to.empty() ? from : to);
}

void PXNavCastListPane::RemoveSelected() {
    const std::string name = GetCurrentlySelectedCharacter();
    if (name.empty())
        return;
    RemoveNonSpeakingCharacter(name);
    Refresh();
}

int PXNavCastListPane::GetSelectedRow() const {
    return mList->currentRow();
}

std::string PXNavCastListPane::GetNameAtRow(int row) const {
    const QListWidgetItem* item = row >= 0 ? mList->item(row) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

void PXNavCastListPane::SelectRow(int row) {
    mFilling = true;
    mList->setCurrentRow(row < mList->count() ? row : -1);
    mFilling = false;
}

void PXNavCastListPane::SetListEnabled(bool enabled) {
    mList->setEnabled(enabled);
}

void PXNavCastListPane::SetAddEnabled(bool enabled) {
    mAdd->setEnabled(enabled);
}

void PXNavCastListPane::SetRemoveEnabled(bool enabled) {
    mRemove->setEnabled(enabled);
}

void PXNavCastListPane::SetEditingEnabled(bool enabled) {
    mAdd->setEnabled(enabled && mAdd->isEnabled());
    mRemove->setEnabled(enabled && mRemove->isEnabled());
}

void PXNavCastListPane::SetSceneTitle(const std::string& title) {
    mHeading->setText(QString::fromStdString(title));
}
