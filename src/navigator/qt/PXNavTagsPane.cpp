#include "navigator/qt/PXNavTagsPane.h"

#include "core/messaging/PWNotification.h"
#include "dialogs/tags/PXAddSceneTagDlg.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileSpec.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"
#include "script/tags/PWTagManager.h"
#include "script/tags/TagTypes.h"

#include <algorithm>

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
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

QListWidget* MakeList(const QString& name) {
    auto* list = new QListWidget;
    list->setAccessibleName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

/// A list entry in the category's look: its text colour and weight.
QListWidgetItem* StyledItem(const std::string& text, const PWFontDesc* desc) {
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    if (desc) {
        QFont font = item->font();
        font.setBold((desc->GetStyle() & PWStyleBits::Bold) != 0);
        font.setItalic((desc->GetStyle() & PWStyleBits::Italic) != 0);
        font.setUnderline((desc->GetStyle() & PWStyleBits::Underline) != 0);
        item->setFont(font);
        const PWColor color = desc->GetTextColor();
        if (desc->IsTextColorValid() && color.IsValid() && color != PWColor::kUnset && color != PWColor::kBlack)
            item->setForeground(ToQColor(color));
    }
    return item;
}

} // namespace

PXNavTagsPane::PXNavTagsPane(QWidget* parent)
    : QWidget(parent), mCategories(MakeList(QStringLiteral("Tag categories"))),
      mSceneTags(MakeList(QStringLiteral("Tags of the scene"))), mScriptTags(MakeList(QStringLiteral("Tags of the script"))),
      mSceneHeading(new QLabel), mScriptTitle(new QLabel),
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
    // The dock keeps its width; the pane fits itself in rather than widening it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    mTagsMode->setCheckable(true);
    mSceneHeading->setWordWrap(true);
    mScriptTitle->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    // The dock's own frame already sets the pane apart.
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    using Buttons = std::initializer_list<QPushButton*>;
    // Under each list its buttons, two glyphs or one worded button to a line, so that the three lists share even a
    // narrow dock evenly.
    const auto column = [&](int at, QWidget* title, QListWidget* list, std::initializer_list<Buttons> lines) {
        grid->addWidget(title, 0, at);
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
    auto* categoriesTitle = new QLabel(QStringLiteral("Categories"));
    column(0, categoriesTitle, mCategories, {{mAddCategory, mDeleteCategory}, {mUp, mDown}, {mImport}});
    column(1, mSceneHeading, mSceneTags, {{mAddSceneTag, mDeleteSceneTag}, {mTagsMode}});
    column(2, mScriptTitle, mScriptTags, {{mDeleteScriptTag}});
    grid->setRowStretch(1, 1);

    connect(mTagsMode, &QPushButton::clicked, this, [] { PWTagManager::ToggleTagMode(); });
    connect(mImport, &QPushButton::clicked, this, [this] { ImportCategoriesFromFile(); });
    connect(mAddCategory, &QPushButton::clicked, this, [this] { AddCategoryAsked(); });
    connect(mDeleteCategory, &QPushButton::clicked, this, [this] { RemoveSelectedCategory(); });
    connect(mUp, &QPushButton::clicked, this, [this] { ReorderCategory(true); });
    connect(mDown, &QPushButton::clicked, this, [this] { ReorderCategory(false); });
    connect(mAddSceneTag, &QPushButton::clicked, this, [this] {
        if (const PWScene scene = GetCurrentScene(); scene.IsValid()) {
            PXAddSceneTagDlg dialog({scene}, this);
            dialog.exec();
        }
    });
    connect(mDeleteSceneTag, &QPushButton::clicked, this, [this] { RemoveSelectedDefinition(true); });
    connect(mDeleteScriptTag, &QPushButton::clicked, this, [this] { RemoveSelectedDefinition(false); });
    connect(mCategories, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { RenameCategoryRow(mCategories->row(item)); });
    for (QListWidget* list : {mCategories, mSceneTags, mScriptTags}) {
        connect(list, &QListWidget::currentRowChanged, this, [this, list] {
            if (mFilling)
                return;
            StoreSettings(GetSelection());
            if (list == mCategories)
                UpdateDefinitions();
            UpdateButtons();
        });
    }
    StartObserving();
    PWNavTagsController::Refresh();
    ReloadLists();
    SetSelection(GetStoredSettings());
}

PXNavTagsPane::~PXNavTagsPane() {
    StopObserving();
}

void PXNavTagsPane::Refresh() {
    PWNavTagsController::Refresh();
    ReloadLists();
}

void PXNavTagsPane::Notify(const PWNotification& notification) {
    PWNavTagsController::Notify(notification);
    if (notification.GetMessageName() == notifications::kTagModeChanged)
        UpdateButtons();
}

void PXNavTagsPane::ReloadLists() {
    const PWNavTagCtlrSettings selection = GetSelection();
    mFilling = true;
    mCategories->clear();
    mSceneTags->clear();
    mScriptTags->clear();
    if (GetScript()) {
        mCategories->addItem(QStringLiteral("All"));
        for (int index = 0; index < CategoryCount(); ++index)
            if (const PWTagCategory* category = CategoryAt(index))
                mCategories->addItem(StyledItem(category->Name(), &category->AccessFontDesc()));
        const auto fill = [this](QListWidget* list, int count, auto definitionAt) {
            for (int index = 0; index < count; ++index) {
                if (const PWTagDefinition* tag = (this->*definitionAt)(index)) {
                    const PWTagCategory* category = CategoryFor(*tag);
                    list->addItem(StyledItem(tag->Label(), category ? &category->AccessFontDesc() : nullptr));
                }
            }
        };
        fill(mSceneTags, SceneDefCount(), &PWNavTagsController::SceneDefinitionAt);
        fill(mScriptTags, ScriptDefCount(), &PWNavTagsController::ScriptDefinitionAt);
    }
    mScriptTitle->setText(QString::fromStdString(GetListTitle()));
    mFilling = false;
    SetSelection(selection);
}

void PXNavTagsPane::SetEditingEnabled(bool enabled) {
    mEditingEnabled = enabled;
    UpdateButtons();
}

void PXNavTagsPane::SetSceneTitle(const std::string& title) {
    mSceneHeading->setText(QString::fromStdString(title));
}

PWNavTagCtlrSettings PXNavTagsPane::GetSelection() const {
    return {mCategories->currentRow(), mSceneTags->currentRow(), mScriptTags->currentRow()};
}

void PXNavTagsPane::SetSelection(const PWNavTagCtlrSettings& selection) {
    mFilling = true;
    const auto select = [](QListWidget* list, int row) { list->setCurrentRow(row < list->count() ? row : -1); };
    select(mCategories, selection.categoryRow);
    select(mSceneTags, selection.sceneDefinitionRow);
    select(mScriptTags, selection.scriptDefinitionRow);
    mFilling = false;
    UpdateButtons();
}

void PXNavTagsPane::SelectionRemoved() {
    SetSelection({std::max(mCategories->currentRow() - 1, 0), -1, -1});
}

std::shared_ptr<PWFile> PXNavTagsPane::ChooseImportFile() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Choose File"), {},
                                                      QStringLiteral("Scripts (*.pwx *.pwxt)"));
    return path.isEmpty() ? nullptr : std::make_shared<PWFile>(PWFileSpec(path.toStdString()));
}

void PXNavTagsPane::AddCategoryAsked() {
    const InputResponse answer = PWDialogFactory::Input("Category Name:", "Add Category", {}, "Add", Filter());
    if (answer.button == DialogResponse::OK && !answer.text.empty() && AddCategory(answer.text, PWFontDesc()))
        ReloadLists();
}

void PXNavTagsPane::RenameCategoryRow(int row) {
    // Every category row edits its category; the "All" row above them has none.
    const int index = row - 1;
    const PWTagCategory* category = CategoryAt(index);
    if (!category)
        return;
    const PWFontDesc format = category->AccessFontDesc();
    const InputResponse answer =
        PWDialogFactory::Input("Category Name:", "Edit Category", category->Name(), "Save", Filter());
    if (answer.button == DialogResponse::OK && !answer.text.empty() && EditCategoryAt(index, answer.text, format))
        ReloadLists();
}

void PXNavTagsPane::UpdateButtons() {
    const bool script = GetScript() != nullptr && mEditingEnabled;
    const int selected = mCategories->currentRow();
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
    mDeleteSceneTag->setEnabled(script && mSceneTags->currentRow() >= 0);
    mDeleteScriptTag->setEnabled(script && mScriptTags->currentRow() >= 0);
}
