#pragma once

#include "core/PWScopedHandler.h"
#include "platform/qt/ui/PXApp.h"
#include "views/commands/PXCommandMap.h"

#include <QMainWindow>
#include <QTimer>

class PXDocumentTabs;
class PXRibbon;
class QMenuBar;
class PXStatusBar;

/// The main window: the ribbon or the classic menus, the documents' tabs and the status bar.
/// It feeds the command router, and refreshes what shows a command's state a moment after any input.
///
/// The menus and the ribbon share the window's menu widget, so that both span the window above anything docked
/// beside the documents; QMainWindow::menuBar() is therefore not for use here (it would make a bar of its own in
/// their place): the classic menus are GetMenuBar().
class PXMainFrame final : public QMainWindow, public PXMainFrameInterface {
public:
    /// What the window needs from the application, which outlives it.
    class Owner {
    public:
        virtual ~Owner() = default;

        /// The end of the command route.
        [[nodiscard]] virtual const PXCommandMap& GetCommands() const = 0;
        virtual void OpenRequests(const std::vector<std::string>& pathsAndLinks) = 0;
        /// The window is going to close, and its documents are still open.
        virtual void OnSessionWillEnd() = 0;
    };

    explicit PXMainFrame(Owner& owner);
    ~PXMainFrame() override;

    /// Null while there is none.
    [[nodiscard]] static PXMainFrame* GetMainFrame();
    /// The size of a new user's first window, with no place remembered: wide enough for a ribbon that needs
    /// `ribbonWidth`, and never larger than the screen's `room` once the window manager's `frame` is around it.
    [[nodiscard]] static QSize ChooseFirstSize(const QSize& room, int ribbonWidth, const QMargins& frame = {});
    [[nodiscard]] PXDocumentTabs& GetTabs() const { return *mTabs; }
    [[nodiscard]] PXRibbon& GetRibbon() const { return *mRibbon; }
    [[nodiscard]] QMenuBar& GetMenuBar() const { return *mMenuBar; }

    /// Once the session's documents are open. On a first start some commands name themselves only then, and the
    /// window widens to what the ribbon needs with those names, within the screen. A kept place is brought within the
    /// screen at the size that the documents' panels need, which may be more than the size kept. Fitted before it
    /// shows, the window is fitted once more when shown, within the screen with its frame.
    void FitPlacementToScreen();
    /// Until the window's first paint no idle work falls due, so that the window is painted before that work begins.
    void HoldIdleWorkUntilPainted();
    void BringToFront();
    /// For after the theme has changed.
    void ApplyStyle();
    void RefreshCommands();

    void SetStatusBarText(const std::string& text) override;
    void RestoreStatusBarText() override;
    [[nodiscard]] QProgressBar* GetProgressBar() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenusAndRibbon();
    /// F1 opens the user guide while the General options allow it.
    void InstallHelpKey();
    void AddCommands();
    [[nodiscard]] PXCommandRoute GetCommandRoute() const;
    void ShowChosenMenus();
    void ShowTitle();
    void RequestRefresh();
    void RestorePlacement();
    /// Moves the window, and shrinks it where it must, to lie within the screen's room, its frame included.
    void KeepWithin(const QRect& available);
    /// The window manager's frame around the window, where the platform knows it: once the window is shown.
    [[nodiscard]] QMargins GetFrameMargins() const;
    /// Once the events in hand, the window's first painting among them, have run.
    void EndIdleHoldAfterPaint();

    Owner& mOwner;
    PXCommandMap mCommands;
    QTimer mRefreshTimer;
    PXStatusBar* mStatusBar;
    PXDocumentTabs* mTabs = nullptr;
    QMenuBar* mMenuBar = nullptr;
    PXRibbon* mRibbon = nullptr;
    /// No place was remembered: the window has the first size, which the session's start may widen.
    bool mFirstPlacement = false;
    PWScopedHandler mIdleWorkHeld;
};
