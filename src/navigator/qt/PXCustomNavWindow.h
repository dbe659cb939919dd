#pragma once

#include "navigator/controllers/PWNavBottomPaneObserver.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/qt/PXNavigatorWindowController.h"
#include "navigator/shell/PWNavigatorDelegate.h"
#include "navigator/shell/PWNavigatorFilterTimeHandler.h"
#include "navigator/shell/PWNavigatorWindow.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PWDynamic;
class PXColumnsPanel;
class PXInclusivityPane;
class PXNavScriptNoteController;
class PXNavCastListPane;
class PXNavTagsPane;
class PXDynamicTable;
class QComboBox;
class QLineEdit;
class QSlider;
class QToolButton;
class QMainWindow;
class QSplitter;
class QTabBar;
class QWidget;

/// The Navigator beside the script: a tab for each of the script's panels, the "Search" field, and the table of
/// the panel in front. It is the window that the Navigator tells of new panels and filters, and the palette that
/// the Navigator's commands show and hide.
class PXCustomNavWindow : public PWCustomNavWindow<PWNavigatorWindow>, public pw::navigator::v2::PWNavigatorDelegate {
public:
    explicit PXCustomNavWindow(pw::navigator::v2::PWNavigator* navigator);
    ~PXCustomNavWindow() override;

    /// Docks the window on the right of the main window.
    void DockInto(QMainWindow& window) { mController.DockInto(window); }
    [[nodiscard]] PXNavigatorWindowController& GetController() { return mController; }
    [[nodiscard]] QTabBar* GetTabBar() const { return mTabs; }
    [[nodiscard]] QLineEdit* GetSearchField() const { return mSearch; }
    /// The filter of the panel in front, kept with the panel.
    [[nodiscard]] QLineEdit* GetTabFilterField() const { return mTabFilter; }
    /// Null while the panel in front has no table.
    [[nodiscard]] PXDynamicTable* GetTableView() const { return mTableView; }
    [[nodiscard]] PXColumnsPanel* GetColumnsPanel() const { return mColumnsPanel; }
    [[nodiscard]] QToolButton* GetReportButton() const { return mReport; }
    [[nodiscard]] QSlider* GetZoomSlider() const { return mZoomSlider; }
    /// Null while it is not shown.
    [[nodiscard]] PXInclusivityPane* GetInclusivityPane() const { return mAuxPane ? mInclusivity : nullptr; }
    /// Shows or hides the characters' inclusivity charts under the table, and keeps the choice with the panel.
    void ShowInclusivity(bool shown);
    /// Null while it is not shown.
    [[nodiscard]] PXNavTagsPane* GetTagsPane() const { return mAuxPane ? mTagsPane : nullptr; }
    /// Shows or hides the tags under a scenes or tags table, and keeps the choice with the panel.
    void ShowTagsPane(bool shown);
    [[nodiscard]] PXNavCastListPane* GetCastListPane() const { return mAuxPane ? mCastPane : nullptr; }
    /// Shows or hides the scene's cast under the scenes table, and keeps the choice with the panel.
    void ShowCastList(bool shown);
    /// The script-notes panel's: a note at the script's selection, its title cell open for typing.
    void InsertScriptNote();
    void DeleteScriptNote();
    /// Enables Delete ScriptNote while a row of the notes table is chosen.
    void UpdateDeleteNote();

    // What the buttons over the table do
    /// Adds a panel of that type in front, and opens the Columns panel for it. Answers its id.
    PWUUID AddNewTab(const std::string& type);
    /// Unless it is the only one.
    void CloseTab(int index);
    /// Asks for the tab's new name.
    void RenameTab(int index);
    /// Stores the panels in the order of their tabs.
    void SaveTabOrder();
    /// Writes the table shown to a CSV file that the writer chooses; says why when that fails.
    bool ExportTable();
    void ShowColumnsPanel(bool shown);
    /// The Columns panel, while it shows, lists the columns afresh: those of tags and categories follow the script.
    void RefreshColumnMenu();
    /// The table's zoom, from 50 to 200.
    void SetZoom(int level);
    /// The reports that the panel in front offers, by command.
    [[nodiscard]] static std::vector<std::pair<int, std::string>> GetReports(const std::string& type);

    // The window model's
    void Prepare() override;
    [[nodiscard]] int GetSplitterPosition() const override;
    void SetSplitterPosition(int position) override;
    void HandleTabKey(bool shift) override;
    [[nodiscard]] PWDynamic* GetDynamic() override { return mDynamic.get(); }
    [[nodiscard]] PWNavBottomPaneController* GetCurrentController() override;
    void SelectPanel(const std::string& panelName) override;
    [[nodiscard]] PWFloatingPaletteImp* GetImp() const override { return &mController; }
    void OpenPanel(const std::string& type, bool showTagsPanel, bool showTabOptions) override;

    // What the Navigator asks of its window
    void DidUpdatePanels(pw::navigator::v2::PWNavigator& navigator) override;
    void ApplyFilters(const std::vector<std::string>& patterns) override;
    /// The Navigator goes with a script that closes, or a pane that is no script's: the view hides, and the writer's
    /// choice to show it stays stored, so that the next script opened, or the next start, shows it again.
    void HideNavigator() override { mController.Hide(); }
    void ShowNavigator() override { Show(); }
    [[nodiscard]] bool IsNavigatorHidden() const override { return !IsVisible(); }
    void ChangePanel(const pw::navigator::v2::PWNavigatorPanel& panel) override;

private:
    QWidget* BuildContent();
    QWidget* BuildToolbar();
    void RebuildReportMenu(const std::string& type);
    /// The filter field shows the filter of the panel in front, unless the writer is typing one.
    void ShowTabFilter();
    void StoreAuxView(std::uint8_t auxView);
    /// Keeps the buttons of the panes under the table checked as the pane shown is.
    void ShowAuxButtons();
    void DropAuxPane();
    /// Gives the table the height asked for last, once the splitter has room for it.
    void ApplySplitterPosition();
    [[nodiscard]] PWDynamicTable* GetTable() const;
    void RebuildTabs();
    void TabChosen(int index);
    /// Stores that panel as the one in front; the window hears of it only when told to.
    void MarkSelected(const PWUUID& id, bool tellWindow);
    /// Shows that panel's table, with the search text and the panel's own filter applied.
    void LoadPanel(const PWUUID& id);
    void DropTable();
    /// The controls that Tab stops at, in the order of the screen.
    [[nodiscard]] std::vector<QWidget*> GetTabStops() const;
    /// To the next or the previous of them from the one with the keyboard, round past the ends. Whether it moved.
    bool MoveFocus(bool next);

    QWidget* mContent = nullptr; ///< Owned by the dock.
    QTabBar* mTabs = nullptr;
    QLineEdit* mSearch = nullptr;
    QLineEdit* mTabFilter = nullptr;
    QWidget* mToolbar = nullptr;
    QSplitter* mSplitter = nullptr;
    /// The table's height asked for, until the splitter has room for it or the writer moves it.
    std::optional<int> mWantedSplitterPosition;
    QToolButton* mAddTab = nullptr;
    QToolButton* mColumns = nullptr;
    QToolButton* mExport = nullptr;
    QToolButton* mReport = nullptr;
    QToolButton* mInclusivityButton = nullptr;
    QToolButton* mInsertNote = nullptr;
    QToolButton* mDeleteNote = nullptr;
    std::unique_ptr<PXNavScriptNoteController> mNotes;
    QPointer<QWidget> mAuxPane;                ///< The pane under the table; owned by the splitter.
    PXInclusivityPane* mInclusivity = nullptr; ///< The same pane, while it is the characters'.
    PXNavTagsPane* mTagsPane = nullptr;        ///< The same pane, while it is the tags'.
    PXNavCastListPane* mCastPane = nullptr;    ///< The same pane, while it is the scene's cast.
    QToolButton* mCastButton = nullptr;
    QToolButton* mTagsButton = nullptr;
    QSlider* mZoomSlider = nullptr;
    QComboBox* mZoomChoices = nullptr;
    PXColumnsPanel* mColumnsPanel = nullptr;
    QPointer<PXDynamicTable> mTableView;
    std::unique_ptr<PWDynamic> mDynamic;
    std::unique_ptr<PWNavBottomPaneObserver> mNavigation;
    PWUUID mShownPanel;
    PWNavigatorFilterTimeHandler mSearchTimer;
    mutable PXNavigatorWindowController mController;
};
