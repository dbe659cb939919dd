#include "navigator/qt/PXNavTagsPane.h"

#include "core/messaging/PWNotification.h"
#include "dialogs/tags/PXAddSceneTagDlg.h"
#include "dialogs/tags/PXEditTagDefinitionDlg.h"
#include "dialogs/tags/PXTagCategoryDlg.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/qt/PXNavTagListDelegate.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/tags/PWTagEditController.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileSpec.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPText.h"

#include <algorithm>

#include <QGridLayout>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(const QString& text, const QString& tip) {
    auto* button = new QPushButton(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // A one-glyph button is square: the style's least width for push buttons would leave a narrow dock no room
    // for the third list.
    if (text.size() == 1)
        button->setFixedWidth(std::max(button->sizeHint().height(), button->fontMetrics().height() + 12));
    return button;
}

} // namespace

PXNavTagsPane::PXNavTagsPane(QWidget* parent)
    : QWidget(parent), mSceneHeading(new QLabel),
      mTagsMode(MakeButton(QStringLiteral("Tags Mode"), QStringLiteral("Tags Mode"))),
      mImport(MakeButton(QStringLiteral("Import..."), QStringLiteral("Import categories"))),
      mAddCategory(MakeButton(QStringLiteral("+"), QStringLiteral("Add a category"))),
      mDeleteCategory(MakeButton(QStringLiteral("\u2212"), QStringLiteral("Delete the category"))),
      mUp(MakeButton(QStringLiteral("\u25B2"), QStringLiteral("Move the category up"))),
      mDown(MakeButton(QStringLiteral("\u25BC"), QStringLiteral("Move the category down"))),
      mAddSceneTag(MakeButton(QStringLiteral("+"), QStringLiteral("Add a tag to the current scene"))),
      mDeleteSceneTag(MakeButton(QStringLiteral("\u2212"), QStringLiteral("Delete the scene's tag"))),
      mDeleteScriptTag(MakeButton(QStringLiteral("\u2212"), QStringLiteral("Delete the tag"))) {
    setAccessibleName(QStringLiteral("Tags"));
    // The pane shrinks with the dock down to what its worded buttons need, and no further: a narrower dock is widened
    // rather than the buttons cut off. A long scene heading wraps instead of asking for room.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mTagsMode->setCheckable(true);
    mSceneHeading->setWordWrap(true);
    mSceneHeading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    mSceneHeading->setAccessibleName(QStringLiteral("Heading"));
    // The delegate's lists read the pane's controller, which must be whole before the lists ask.
    PWNavTagsController::Refresh();
    mLists = std::make_unique<PXNavTagListDelegate>(*this);
    auto* grid = new QGridLayout(this);
    // The dock's own frame already sets the pane apart.
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    using Buttons = std::initializer_list<QPushButton*>;
    // Under each list its buttons, two glyphs or one worded button to a line, so that the three lists share even a
    // narrow dock evenly.
    const auto column = [&](int at, QWidget* list, std::initializer_list<Buttons> lines) {
        grid->addWidget(list, 1, at);
        int line = 2;
        for (const Buttons& buttons : lines) {
            if (buttons.size() == 0)
                continue;
            auto* row = new QHBoxLayout;
            for (QPushButton* button : buttons)
                row->addWidget(button);
            row->addStretch(1);
            grid->addLayout(row, line++, at);
        }
        grid->setColumnStretch(at, 1);
    };
    grid->addWidget(mSceneHeading, 0, 0, 1, 3);
    column(0, &mLists->Categories(), {{mAddCategory, mDeleteCategory}, {mUp, mDown}, {mImport}});
    column(1, &mLists->SceneTags(), {{mAddSceneTag, mDeleteSceneTag}, {mTagsMode}});
    column(2, &mLists->ScriptTags(), {{mDeleteScriptTag}});
    grid->setRowStretch(1, 1);

    connect(mTagsMode, &QPushButton::clicked, this, [] { PWTagManager::ToggleTagMode(); });
    connect(mImport, &QPushButton::clicked, this, [this] { ImportCategoriesFromFile(); });
    connect(mAddCategory, &QPushButton::clicked, this, [this] { AddCategoryAsked(); });
    connect(mDeleteCategory, &QPushButton::clicked, this, [this] { RemoveSelectedCategory(); });
    connect(mUp, &QPushButton::clicked, this, [this] { ReorderCategory(true); });
    connect(mDown, &QPushButton::clicked, this, [this] { ReorderCategory(false); });
    connect(mAddSceneTag, &QPushButton::clicked, this, [this] { AddSceneTagAsked(); });
    connect(mDeleteSceneTag, &QPushButton::clicked, this, [this] { RemoveSelectedDefinition(true); });
    connect(mDeleteScriptTag, &QPushButton::clicked, this, [this] { RemoveSelectedDefinition(false); });
    for (PXTagItemTable* list : {static_cast<PXTagItemTable*>(&mLists->Categories()),
                                 static_cast<PXTagItemTable*>(&mLists->SceneTags()),
                                 static_cast<PXTagItemTable*>(&mLists->ScriptTags())}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        list->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
    StartObserving();
    ReloadLists();
    // The pane opens on "All", which the list stores for the script pane as it would a click.
    mLists->Categories().SelectItem(0);
    UpdateButtons();
}

void PXNavTagsPane::AddSceneTagAsked() {
    const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    std::vector<PWScene> scenes = pane ? pane->GetSelectedScenes() : std::vector<PWScene>();
    if (scenes.size() < 2)
        scenes = {GetCurrentScene()};
    if (!scenes.front().IsValid())
        return;
    PXAddSceneTagDlg dialog(scenes, this);
    if (!dialog.Run())
        return;
    // The category that the dialog shows chosen, which it has also stored as the pane's.
    const PWTagCategory* category = CategoryAt(dialog.Categories().GetSelectedRow() - 1);
    const PWTagDisplayMgr* tags = GetTagDisplayMgr();
    PWTagEditController* editor = tags ? tags->GetEditController() : nullptr;
    if (!category || !editor)
        return;
    const std::string label = dialog.GetLabel();
    for (const PWScene& scene : scenes)
        editor->TagScene(scene, label, category->Id());
}

bool PXNavTagsPane::eventFilter(QObject* watched, QEvent* event) {
    PXTagItemTable* list = nullptr;
    for (PXTagItemTable* candidate : {static_cast<PXTagItemTable*>(&mLists->Categories()),
                                      static_cast<PXTagItemTable*>(&mLists->SceneTags()),
                                      static_cast<PXTagItemTable*>(&mLists->ScriptTags())})
        if (watched == candidate || watched == candidate->viewport())
            list = candidate;
    if (!list)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && watched == list) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool activates = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Space;
        if (activates && key->modifiers() == Qt::NoModifier && list->currentIndex().isValid()) {
            mLists->OnCellDoubleClick(*list, list->currentIndex().row());
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto* asked = static_cast<QContextMenuEvent*>(event);
        // From the keyboard the menu stands under the list's title; from the mouse, at the pointer.
        const QPoint at = asked->reason() == QContextMenuEvent::Keyboard
                              ? list->mapToGlobal(QPoint(0, list->horizontalHeader()->height()))
                              : asked->globalPos();
        ShowListMenu(*list, at);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PXNavTagsPane::ShowListMenu(PXTagItemTable& list, const QPoint& screenPoint) {
    if (&list == &mLists->ScriptTags()) {
        ShowHeaderContextMenu({screenPoint.x(), screenPoint.y()});
    } else if (&list == &mLists->Categories()) {
        QMenu menu(this);
        menu.setAccessibleName(QStringLiteral("Categories"));
        QAction* import = menu.addAction(QStringLiteral("&Import Categories..."));
        import->setEnabled(mImport->isEnabled());
        if (menu.exec(screenPoint) == import)
            ImportCategoriesFromFile();
    }
}

PXNavTagsPane::~PXNavTagsPane() {
    StopObserving();
    // The lists go with the delegate, after the pane has stopped listening to them.
    for (PXTagItemTable* list : {static_cast<PXTagItemTable*>(&mLists->Categories()),
                                 static_cast<PXTagItemTable*>(&mLists->SceneTags()),
                                 static_cast<PXTagItemTable*>(&mLists->ScriptTags())}) {
        list->removeEventFilter(this);
        list->viewport()->removeEventFilter(this);
    }
}

void PXNavTagsPane::Refresh() {
    // A dialog or the tag popover may have stored another category for the script pane; the list follows it. The
    // tags' lists select their stored rows as they reload.
    if (const int stored = GetStoredSettings().categoryRow; mLists->Categories().GetSelectedRow() != stored)
        mLists->Categories().SelectItem(stored);
    PWNavTagsController::Refresh();
    ReloadLists();
}

void PXNavTagsPane::Notify(const PWNotification& notification) {
    PWNavTagsController::Notify(notification);
    if (notification.GetMessageName() == notifications::kTagModeChanged)
        UpdateButtons();
}

void PXNavTagsPane::ReloadLists() {
    mLists->ReloadCategories();
    mLists->ReloadSceneTags();
    mLists->ReloadScriptTags();
    UpdateButtons();
}

void PXNavTagsPane::ListsChanged() {
    ReloadLists();
    if (auto* window = dynamic_cast<PXCustomNavWindow*>(PWNavigatorPalette::GetInstance()))
        window->RefreshColumnMenu();
    PWNavTagsController::ListsChanged();
}

void PXNavTagsPane::ApplySettings(const PWTagsNavigatorTabValues& /*values*/) {
    UpdateButtons();
}

void PXNavTagsPane::SelectRows(int categoryRow, int sceneTagRow, int scriptTagRow) {
    PWNavTagCtlrSettings stored = GetStoredSettings();
    if (categoryRow >= 0 && categoryRow < CategoryCount() + 1)
        stored.categoryRow = categoryRow;
    if (sceneTagRow >= -1 && sceneTagRow < SceneDefCount())
        stored.sceneDefinitionRow = sceneTagRow;
    if (scriptTagRow >= -1 && scriptTagRow < ScriptDefCount())
        stored.scriptDefinitionRow = scriptTagRow;
    StoreSettings(stored);
}

void PXNavTagsPane::EnableDeleteCategory(bool enabled) {
    mDeleteCategory->setEnabled(enabled);
}

PXTagItemTable* PXNavTagsPane::GetCategoryList() const {
    return &mLists->Categories();
}

PXTagDefTable* PXNavTagsPane::GetSceneTagList() const {
    return &mLists->SceneTags();
}

PXTagDefTable* PXNavTagsPane::GetScriptTagList() const {
    return &mLists->ScriptTags();
}

void PXNavTagsPane::SetEditingEnabled(bool enabled) {
    mEditingEnabled = enabled;
    UpdateButtons();
}

void PXNavTagsPane::SetSceneTitle(const std::string& title) {
    mSceneHeading->setText(QString::fromStdString(title));
}

PWNavTagCtlrSettings PXNavTagsPane::GetSelection() const {
    return {mLists->Categories().GetSelectedRow(), mLists->SceneTags().GetSelectedRow(),
            mLists->ScriptTags().GetSelectedRow()};
}

void PXNavTagsPane::SetSelection(const PWNavTagCtlrSettings& selection) {
    // The lists tell the delegate, which stores what they select.
    mLists->Categories().SelectItem(selection.categoryRow);
    mLists->SceneTags().SelectItem(selection.sceneDefinitionRow);
    mLists->ScriptTags().SelectItem(selection.scriptDefinitionRow);
    UpdateButtons();
}

void PXNavTagsPane::SelectionRemoved() {
    SetSelection({std::max(mLists->Categories().GetSelectedRow() - 1, 0), -1, -1});
}

std::shared_ptr<PWFile> PXNavTagsPane::ChooseImportFile() {
    // The program's own chooser, which offers its documents and templates.
    PWCommonDialogFactory* dialogs = PWCommonDialogFactory::GetInstance();
    const auto chooser = dialogs ? dialogs->CreateChooseDialog("Choose File", "Import") : nullptr;
    if (!chooser || !chooser->DoModal())
        return nullptr;
    return std::make_shared<PWFile>(chooser->GetFileSpec());
}

void PXNavTagsPane::AddCategoryAsked() {
    PXAddTagCategoryDlg dialog(this);
    if (!dialog.Run() || !AddCategory(dialog.GetName(), dialog.GetFontDesc()))
        return;
    Refresh();
    // The new category is the last: its row is numbered like the count, "All" being row 0.
    PXTagItemTable& categories = mLists->Categories();
    categories.scrollTo(categories.model()->index(CategoryCount(), 0));
}

void PXNavTagsPane::RenameCategoryRow(int row) {
    // Every category row edits its category; the "All" row above them has none.
    EditCategory(row - 1);
}

void PXNavTagsPane::EditCategory(int index) {
    const PWTagCategory* category = CategoryAt(index);
    if (!category)
        return;
    PXEditTagCategoryDlg dialog(*category, this);
    if (!dialog.Run() || !EditCategoryAt(index, dialog.GetName(), dialog.GetFontDesc()))
        return;
    Refresh();
    // Tagged words show in their category's look.
    if (PWScript* script = GetScript())
        script->GetText()->InvalidateAll();
}

void PXNavTagsPane::EditDefinition(int row, bool sceneList) {
    if (row < 0)
        return;
    const PWTagDefinition* tag = sceneList ? SceneDefinitionAt(row) : ScriptDefinitionAt(row);
    if (!tag)
        return;
    PXEditTagDefinitionDlg dialog(tag, this);
    if (dialog.Run())
        Refresh();
}

void PXNavTagsPane::UpdateButtons() {
    // The lists report their first selection while the delegate is still making them.
    if (!mLists)
        return;
    const bool script = GetScript() != nullptr && mEditingEnabled;
    const int selected = mLists->Categories().GetSelectedRow();
    const bool sceneDisplay = script && GetTagDisplayMgr();
    {
        const QSignalBlocker quiet(mTagsMode);
        mTagsMode->setEnabled(PWTagManager::TagsEnabled());
        mTagsMode->setChecked(PWTagManager::InTagMode());
    }
    mImport->setEnabled(script);
    mAddCategory->setEnabled(script);
    mDeleteCategory->setEnabled(script && selected > 0);
    mUp->setEnabled(sceneDisplay && selected > 1);
    mDown->setEnabled(sceneDisplay && selected > 0 && selected < CategoryCount());
    const bool canTag = sceneDisplay && PWTagManager::InTagMode() && GetCurrentScene().IsValid();
    mAddSceneTag->setEnabled(canTag);
    mAddSceneTag->setToolTip(canTag ? QStringLiteral("Add a tag to the current scene")
                                    : QStringLiteral("To add scene tags, turn on Tags Mode in the Production menu"));
    mDeleteSceneTag->setEnabled(script && mLists->SceneTags().GetSelectedRow() >= 0);
    mDeleteScriptTag->setEnabled(script && mLists->ScriptTags().GetSelectedRow() >= 0);
}
