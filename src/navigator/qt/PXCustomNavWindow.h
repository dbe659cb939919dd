#pragma once

#include "navigator/controllers/PWNavBottomPaneObserver.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/qt/PXNavigatorWindowController.h"
#include "navigator/shell/PWNavigatorDelegate.h"
#include "navigator/shell/PWNavigatorFilterTimeHandler.h"
#include "navigator/shell/PWNavigatorWindow.h"

#include <QPointer>

#include <memory>
#include <string>

class PWDynamic;
class PXDynamicTable;
class QLineEdit;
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
    /// Null while the panel in front has no table.
    [[nodiscard]] PXDynamicTable* GetTableView() const { return mTableView; }

    // The window model's
    void Prepare() override;
    [[nodiscard]] int GetSplitterPosition() const override;
    void SetSplitterPosition(int position) override;
    void HandleTabKey(bool shift) override;
    [[nodiscard]] PWDynamic* GetDynamic() override { return mDynamic.get(); }
    /// The panes under the table are not shown yet.
    [[nodiscard]] PWNavBottomPaneController* GetCurrentController() override { return nullptr; }
    void SelectPanel(const std::string& panelName) override;
    void RefreshView() override;
    [[nodiscard]] PWFloatingPaletteImp* GetImp() const override { return &mController; }
    void OpenPanel(const std::string& type) override;

    // What the Navigator asks of its window
    void DidUpdatePanels(pw::navigator::v2::PWNavigator& navigator) override;
    void ApplyFilters(const std::vector<std::string>& patterns) override;
    void HideNavigator() override { Hide(); }
    void ShowNavigator() override { Show(); }
    [[nodiscard]] bool IsNavigatorHidden() const override { return !IsVisible(); }
    void ChangePanel(const pw::navigator::v2::PWNavigatorPanel& panel) override;

private:
    QWidget* BuildContent();
    void RebuildTabs();
    void TabChosen(int index);
    /// Stores that panel as the one in front; the window hears of it only when told to.
    void MarkSelected(const PWUUID& id, bool tellWindow);
    /// Shows that panel's table, with the search text and the panel's own filter applied.
    void LoadPanel(const PWUUID& id);
    void DropTable();

    QWidget* mContent = nullptr; ///< Owned by the dock.
    QTabBar* mTabs = nullptr;
    QLineEdit* mSearch = nullptr;
    QSplitter* mSplitter = nullptr;
    QPointer<PXDynamicTable> mTableView;
    std::unique_ptr<PWDynamic> mDynamic;
    std::unique_ptr<PWNavBottomPaneObserver> mNavigation;
    PWUUID mShownPanel;
    PWNavigatorFilterTimeHandler mSearchTimer;
    mutable PXNavigatorWindowController mController;
};
