#pragma once

#include "core/PWNoncopyable.h"
#include "core/commands/PWContextMenuItem.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/values/PWUUID.h"
#include "navigator/controllers/PWNavBottomPaneController.h"
#include "navigator/controllers/PWNavBottomPaneObserver.h"
#include "panes/tags/PWTagsNavigatorLink.h"
#include "script/tags/PWTagDefinition.h"

#include <memory>
#include <string>
#include <vector>

class PWFile;
class PWFontDesc;
class PWScene;
class PWScript;
class PWTagCategory;
class PWTagDisplayMgr;
class PWTagManager;

/// The rows that the tags pane selects, as each script pane keeps them. Row 0 of the categories is the line above
/// them, which is no category: row r shows the category at index r - 1. -1 selects no tag.
struct PWNavTagCtlrSettings {
    int categoryRow = 0;
    int sceneDefinitionRow = -1;
    int scriptDefinitionRow = -1;

    friend bool operator==(const PWNavTagCtlrSettings&, const PWNavTagCtlrSettings&) = default;
};

/// Drives the tags pane of the Navigator: the categories of the active script, and what the writer does to them
/// and to their tags. Each change is one undo step on the script and marks it modified. Without an active script
/// every operation does nothing and answers false, zero or null.
class PWNavTagsController : pw::noncopyable,
                            public PWNavBottomPaneController,
                            public PWNavBottomPaneObserver,
                            public PWTagsPaneLink {
public:
    /// Which tags the script's list shows; stored under `kDefinitionListTypeKey`.
    enum class DefinitionListType { All = 0, WithCategory = 1, InScene = 2, InSceneWithCategory = 3 };
    static constexpr char kDefinitionListTypeKey[] = "NavTags.DefListType";
    static constexpr DefinitionListType kDefaultDefinitionListType = DefinitionListType::InScene;

    /// The tag lists of the window in front follow its active pane.
    PWNavTagsController();
    ~PWNavTagsController() override;

    // ---- The pane

    void Refresh() override;
    void SaveChanges() override {}
    void EditLostFocus() override { SaveChanges(); }
    void SaveChangesToScript(PWScriptPaneInterface* /*pane*/) override {}
    /// The scene of the active script pane's selection, when it is one scene, becomes the pane's.
    void SelectionChanged() override;
    /// The scene that the script pane keeps for the pane, else that of its selection; -1 for none.
    [[nodiscard]] int GetCurrentItem(PWScriptPaneInterface* pane) override;
    /// The tags lists follow that pane.
    void SetScriptPane(PWScriptPaneInterface* pane) override;
    void StartObserving() override;
    void StopObserving() override;
    void Notify(const PWNotification& notification) override;
    /// In place of the export: switches tagging mode on or off.
    void ExportToCSV() override;

    virtual void SetEditingEnabled(bool enabled) = 0;
    virtual void SetSceneTitle(const std::string& title) = 0;
    [[nodiscard]] virtual PWNavTagCtlrSettings GetSelection() const = 0;
    virtual void SetSelection(const PWNavTagCtlrSettings& selection) = 0;
    virtual void CategoriesChanged() {}
    /// The lists show the script's tags again, and the Navigator's tables hear that the tags changed.
    void ListsChanged() override;
    /// Stored rows over a new order of the categories; the halves follow them as they reload.
    void ApplySettings(const PWTagsNavigatorTabValues& /*values*/) override {}
    /// After the selected category or tag was deleted.
    virtual void SelectionRemoved() = 0;
    /// Asks the writer for a document to take categories from; null when they decline.
    [[nodiscard]] virtual std::shared_ptr<PWFile> ChooseImportFile() = 0;

    // ---- Categories, in the order of their lists

    [[nodiscard]] int CategoryCount() const;
    /// Null out of range.
    [[nodiscard]] const PWTagCategory* CategoryAt(int index) const;
    [[nodiscard]] PWUUID GetCategoryIdAt(int index) const;
    [[nodiscard]] const PWTagCategory* CategoryFor(const PWTagDefinition& definition) const;
    [[nodiscard]] const PWFontDesc* GetCategoryFontDesc(const PWUUID& id) const;

    [[nodiscard]] PWUUID GetSelectedCategoryId() const;
    [[nodiscard]] PWUUID GetSelectedSceneDefinitionId() const;
    [[nodiscard]] PWUUID GetSelectedScriptDefinitionId() const;

    // ---- Tags, in the lists of the window's tag display, which these need

    [[nodiscard]] int ScriptDefCount() const;
    [[nodiscard]] const PWTagDefinition* ScriptDefinitionAt(int index) const;
    [[nodiscard]] int SceneDefCount() const;
    [[nodiscard]] const PWTagDefinition* SceneDefinitionAt(int index) const;
    /// In one of the four lists, by `PWTagDefListType`.
    [[nodiscard]] const PWTagDefinition* DefinitionAt(int index, int list) const;
    [[nodiscard]] const PWTagCategory* GetSelectedCategory() const;
    [[nodiscard]] const PWTagDefinition* GetSelectedSceneDefinition() const;
    [[nodiscard]] const PWTagDefinition* GetSelectedScriptDefinition() const;
    [[nodiscard]] PWScene GetCurrentScene() const;
    void RefreshCategories();
    void UpdateDefinitions();
    void RefreshAll();
    /// That of the front script window; null without one.
    [[nodiscard]] static PWTagDisplayMgr* GetTagDisplayMgr();

    // ---- The stored selection and the list type

    /// The active script pane's, when it holds one that makes sense; else the default.
    [[nodiscard]] PWNavTagCtlrSettings GetStoredSettings() const;
    void StoreSettings(const PWNavTagCtlrSettings& settings) const;
    [[nodiscard]] static DefinitionListType GetDefinitionListType();
    [[nodiscard]] static std::string GetListTitle();
    [[nodiscard]] static std::string GetSceneWithCategoryTitle();
    [[nodiscard]] PWContextMenuItems GetContextMenuItemsForScriptDefsHeader() const;
    void ExecuteHeaderContextMenuSelection(const PWContextMenuItem& item);
    void ShowHeaderContextMenu(const PWGenericPoint<int>& screenPoint);

    // ---- Changes

    /// Refuses a name that another category has. With an output the refusal is written there, else shown.
    bool CheckCategoryName(const std::string& name, const PWUUID& except, std::string* error = nullptr) const;
    bool AddCategory(const std::string& name, const PWFontDesc& format, std::string* error = nullptr);
    bool EditCategoryAt(int index, const std::string& name, const PWFontDesc& format);
    void ReorderCategory(bool up);
    /// Asks first.
    void RemoveSelectedCategory();
    /// Asks whether to merge when another tag of the category has the text. The links are taken over.
    bool EditDefinition(const PWUUID& id, const std::string& text, const PWUUID& category,
                        PWTagDefinition::Links& links);
    /// Asks whether from the whole script or only from the current scene.
    void RemoveSelectedDefinition(bool fromSceneList);
    /// Asks first, then lets the writer choose the file.
    void ImportCategoriesFromFile();
    /// Replaces the categories and tags by those of the file; the script stays as it was when the file holds none.
    bool ImportCategoriesFrom(const PWFile& file, std::string& error);

    [[nodiscard]] PWScript* GetScript() const { return GetActiveDocumentScript(); }

private:
    [[nodiscard]] PWTagManager* GetTagManager() const;
    [[nodiscard]] std::vector<const PWTagCategory*> GetCategories() const;
    /// Remembers the scene in the active script pane; a scene's tag stays selected only in its scene.
    void SelectScene(int sceneIndex);
    void UpdateSceneTitle();
    void PostChanged(std::string_view also = {}, std::string data = {}) const;
};
