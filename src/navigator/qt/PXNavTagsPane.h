#pragma once

#include "navigator/controllers/PWNavTagsController.h"

#include <QWidget>

#include <memory>

class PXNavTagListDelegate;
class PXTagDefTable;
class PXTagItemTable;
class QLabel;
class QPushButton;

/// The pane of tags under the scenes and tags tables: the script's categories ("All" first), the tags used in the
/// current scene and those of the script, with buttons to add, delete, reorder and import categories, to tag the
/// scene, to delete tags and to switch Tags Mode. A double click on a category renames it, on a tag edits it; the
/// categories' title imports categories and the script list's title chooses which tags it lists.
class PXNavTagsPane : public QWidget, public PWNavTagsController {
public:
    explicit PXNavTagsPane(QWidget* parent = nullptr);
    ~PXNavTagsPane() override;

    /// Small, so that showing the pane widens the dock only as far as its buttons need.
    [[nodiscard]] QSize sizeHint() const override { return QSize(240, 220).expandedTo(minimumSizeHint()); }

    /// The categories list selects the stored row where it shows another, and the lists take their rows afresh.
    void Refresh() override;
    void Notify(const PWNotification& notification) override;
    void SetEditingEnabled(bool enabled) override;
    void SetSceneTitle(const std::string& title) override;
    [[nodiscard]] PWNavTagCtlrSettings GetSelection() const override;
    void SetSelection(const PWNavTagCtlrSettings& selection) override;
    void CategoriesChanged() override { ReloadLists(); }
    /// The three lists reload, the Navigator's Columns panel lists the tags afresh, and its tables follow.
    void ListsChanged() override;
    /// The buttons follow the stored rows; the lists select them as they reload.
    void ApplySettings(const PWTagsNavigatorTabValues& values) override;
    void SelectionRemoved() override;
    [[nodiscard]] std::shared_ptr<PWFile> ChooseImportFile() override;

    using PWNavTagsController::EditDefinition;

    /// Edits the category of that row of the list (row 0 is "All", which has none).
    void RenameCategoryRow(int row);
    /// Asks for a new name and look for the category at that index; nothing for one that is not there.
    void EditCategory(int index);
    /// Edits the tag of that row of the scene's list or the script's; nothing for a row without one.
    void EditDefinition(int row, bool sceneList);
    /// Asks for the name and look of a new category, and shows it at the end of the list.
    void AddCategoryAsked();
    /// Asks for a tag for the current scene, or for every scene of a selection that spans several, and tags their
    /// headings with it in the category chosen in the dialog.
    void AddSceneTagAsked();
    /// The three lists take their rows afresh, the tags' lists selecting the stored rows.
    void ReloadLists();
    /// Stores the rows that are in range: a category row from 0 and tag rows from -1 (none); smaller ones, and
    /// rows past the end, keep what is stored.
    void SelectRows(int categoryRow, int sceneTagRow, int scriptTagRow);
    void UpdateButtons();
    void EnableDeleteCategory(bool enabled);

    /// What the keyboard does in a list: Enter or Space edits the row as a double click does, and the menu key (or
    /// Shift+F10) offers what a click on the list's title does.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The menu of the list's title, at that point of the screen; none for the scene's list, whose title does nothing.
    void ShowListMenu(PXTagItemTable& list, const QPoint& screenPoint);

    [[nodiscard]] PXTagItemTable* GetCategoryList() const;
    [[nodiscard]] PXTagDefTable* GetSceneTagList() const;
    [[nodiscard]] PXTagDefTable* GetScriptTagList() const;

private:
    std::unique_ptr<PXNavTagListDelegate> mLists;
    QLabel* mSceneHeading;
    QPushButton* mTagsMode;
    QPushButton* mImport;
    QPushButton* mAddCategory;
    QPushButton* mDeleteCategory;
    QPushButton* mUp;
    QPushButton* mDown;
    QPushButton* mAddSceneTag;
    QPushButton* mDeleteSceneTag;
    QPushButton* mDeleteScriptTag;
    bool mEditingEnabled = true;
};
