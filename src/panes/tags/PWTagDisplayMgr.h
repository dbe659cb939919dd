#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWObserver.h"
#include "core/values/PWUUID.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

class PWFontDesc;
class PWScript;
class PWScriptDisplay;
class PWScriptPaneInterface;
class PWSPWindow;
class PWTagCategory;
class PWTagDefinition;
class PWTagEditController;
class PWTagManager;
class PWTagsPaneLink;

/// The lists of tags that a window offers, by index. Bit 2 keeps to the current scene, bit 1 to the chosen category.
enum class PWTagDefListType : int { All = 0, Category = 1, Scene = 2, SceneCategory = 3 };

/// What each script pane remembers of its tags lists: the chosen category's row (0 is "All", so none), and the
/// rows chosen among the scene's tags and the script's; -1 is none.
struct PWTagsNavigatorTabValues {
    int categoryRow = 0;
    int sceneTagRow = -1;
    int scriptTagRow = -1;
    bool operator==(const PWTagsNavigatorTabValues&) const = default;
};

/// A tag in a list: by label, then by category name, both without regard to case. Its tag or category may be gone.
class PWTagDefSortable {
public:
    PWTagDefSortable(const PWUUID& tag, const PWTagManager& manager);

    [[nodiscard]] std::string Label() const;
    [[nodiscard]] std::string CategoryName() const;
    /// Null once the tag, or its category, has been deleted: the entry is looked up again on each call, so a list
    /// that has yet to be rebuilt after a deletion never hands out a deleted tag.
    [[nodiscard]] const PWTagDefinition* Definition() const;
    [[nodiscard]] const PWTagCategory* Category() const;
    /// Entries whose labels and category names both compare equal are one key.
    bool operator<(const PWTagDefSortable& other) const;

private:
    const PWTagManager* mTagManager;
    PWUUID mTag;
};

/// The state of tagging in one script window: its script's categories in their order, the tags of the current
/// scene, and four sorted lists of tags that the popover, the Navigator's tags panel and the pickers read by index.
/// It shows the window's tag popover over a selection in Tags Mode, and hides it as the text scrolls away or the
/// mode ends. Every lookup answers empty while the window, its script or the tag manager is missing.
class PWTagDisplayMgr : public PWObserver, pw::noncopyable {
public:
    using DefinitionList = std::set<PWTagDefSortable>;
    static constexpr int kListCount = 4;

    /// The window may be null. The window layer's subclass gives it an edit controller.
    explicit PWTagDisplayMgr(PWSPWindow* window);
    ~PWTagDisplayMgr() override;

    void Notify(const PWNotification& notification) override;
    virtual void Refresh();
    [[nodiscard]] virtual bool IsTagsPanelVisible() const;
    [[nodiscard]] virtual PWTagEditController* GetEditController() const { return mEditController.get(); }
    /// The tags pane that the Navigator shows, or null.
    [[nodiscard]] virtual PWTagsPaneLink* GetNavTagsController() const;
    [[nodiscard]] virtual int GetScriptTagRow() const;
    [[nodiscard]] virtual int GetSceneTagRow() const;
    [[nodiscard]] virtual int GetCategoryRow() const;
    [[nodiscard]] virtual PWTagsNavigatorTabValues GetTabValues() const;
    virtual void SetTabValues(const PWTagsNavigatorTabValues& values);
    virtual void StopObserving();
    virtual void StartObserving();

    // ---- Lookups

    [[nodiscard]] PWSPWindow* GetWindow() const { return mWindow; }
    [[nodiscard]] PWScript* GetScript() const;
    [[nodiscard]] PWTagManager* GetTagManager() const;
    [[nodiscard]] PWScriptDisplay* GetScriptDisplay() const;
    [[nodiscard]] int CategoryCount() const { return static_cast<int>(mCategoryOrder.size()); }
    [[nodiscard]] const PWTagCategory* CategoryAt(int index) const;
    /// Nil for none.
    [[nodiscard]] PWUUID CategoryIdAt(int index) const;
    [[nodiscard]] const PWTagCategory* CategoryFor(const PWTagDefinition& tag) const;
    [[nodiscard]] const PWFontDesc* CategoryStyleFor(const PWTagDefinition& tag) const;
    [[nodiscard]] int DefinitionCount(PWTagDefListType type) const;
    [[nodiscard]] const PWTagDefinition* DefinitionAt(int index, PWTagDefListType type) const;
    /// The script's list is the one that the preference chooses; the scene's is always the scene's in its category.
    [[nodiscard]] int ScriptDefCount() const { return DefinitionCount(GetDefListType()); }
    [[nodiscard]] const PWTagDefinition* ScriptDefinitionAt(int index) const;
    [[nodiscard]] int SceneDefCount() const { return DefinitionCount(PWTagDefListType::SceneCategory); }
    [[nodiscard]] const PWTagDefinition* SceneDefinitionAt(int index) const;
    [[nodiscard]] const PWTagCategory* SelectedCategory() const;
    [[nodiscard]] PWUUID SelectedCategoryId() const;
    [[nodiscard]] const PWTagDefinition* SelectedSceneDefinition() const;
    [[nodiscard]] const PWTagDefinition* SelectedScriptDefinition() const;
    [[nodiscard]] int GetCurrentScene() const { return mCurrentScene; }
    [[nodiscard]] const std::vector<PWUUID>& GetCategoryIds() const { return mCategoryOrder; }
    [[nodiscard]] const DefinitionList& GetAllDefinitions() const { return mLists[0]; }
    [[nodiscard]] const DefinitionList& GetDefinitions(PWTagDefListType type) const;
    /// The labels of the chosen category's tags, for the question before the category is removed.
    [[nodiscard]] std::string CategoryDefinitionsText() const;

    /// Those of the active script pane, as far as they make sense.
    [[nodiscard]] static PWTagsNavigatorTabValues GetStoredTabValues();
    [[nodiscard]] static PWTagDefListType GetDefListType(PWTagDefListType fallback = PWTagDefListType::Scene);
    static bool SetDefListType(int type);
    void ChangeDefListType(int type, bool update);

    // ---- Updates

    void RefreshAll();
    /// The manager of the active script window's, if it has one, refreshed with its popover and the Navigator's tags
    /// pane.
    static void RefreshActiveWindow();
    [[nodiscard]] static PWTagDisplayMgr* GetActive();
    void UpdateDefinitions();
    void UpdateCurrentScene(const PWScriptPaneInterface* pane);
    void UpdateCategories();
    void UpdateSceneTagNumbers();
    void UpdateDefinitionList(PWTagDefListType type);

protected:
    /// The window layer's subclass gives the manager the controller of its popover.
    void SetEditController(std::unique_ptr<PWTagEditController> controller);

private:
    [[nodiscard]] bool HasModel() const { return GetTagManager() != nullptr; }

    std::set<std::uint16_t> mSceneElementIds;
    std::vector<PWUUID> mCategoryOrder;
    std::array<DefinitionList, kListCount> mLists;
    PWSPWindow* mWindow;
    std::unique_ptr<PWTagEditController> mEditController;
    int mCurrentScene = 0;
};
