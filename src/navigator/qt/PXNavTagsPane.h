#pragma once

#include "navigator/controllers/PWNavTagsController.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

/// The pane of tags under the scenes and tags tables: the script's categories ("All" first), the tags used in the
/// current scene and those of the script, with buttons to add, delete, reorder and import categories, to tag the
/// scene, to delete tags and to switch Tags Mode. A double click on a category renames it.
class PXNavTagsPane : public QWidget, public PWNavTagsController {
public:
    explicit PXNavTagsPane(QWidget* parent = nullptr);
    ~PXNavTagsPane() override;

    /// Small, so that showing the pane never widens the dock.
    [[nodiscard]] QSize sizeHint() const override { return {240, 220}; }

    void Refresh() override;
    void Notify(const PWNotification& notification) override;
    void SetEditingEnabled(bool enabled) override;
    void SetSceneTitle(const std::string& title) override;
    [[nodiscard]] PWNavTagCtlrSettings GetSelection() const override;
    void SetSelection(const PWNavTagCtlrSettings& selection) override;
    void CategoriesChanged() override { ReloadLists(); }
    void SelectionRemoved() override;
    [[nodiscard]] std::shared_ptr<PWFile> ChooseImportFile() override;

    /// Asks for a new name for the category of that row of the list (row 0 is "All", which has none).
    void RenameCategoryRow(int row);
    void AddCategoryAsked();
    void ReloadLists();

    [[nodiscard]] QListWidget* GetCategoryList() const { return mCategories; }
    [[nodiscard]] QListWidget* GetSceneTagList() const { return mSceneTags; }
    [[nodiscard]] QListWidget* GetScriptTagList() const { return mScriptTags; }

private:
    void UpdateButtons();

    QListWidget* mCategories;
    QListWidget* mSceneTags;
    QListWidget* mScriptTags;
    QLabel* mSceneHeading;
    QLabel* mScriptTitle;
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
    bool mFilling = false;
};
