#pragma once

#include "navigator/shell/PWFloatingPalette.h"

#include <QDockWidget>
#include <QPointer>

#include <functional>
#include <string_view>

class QMainWindow;

/// The Navigator's window on screen: a dock on the right of the main window that can float. Its frame is kept
/// under kFrameKey while it floats; its close button only hides it.
class PXNavigatorWindowController : public PWFloatingPaletteImp {
public:
    static constexpr std::string_view kFrameKey = "NSWindow Frame Navigator";
    static constexpr int kDefaultWidth = 460;
    static constexpr int kDefaultHeight = 810;
    /// Docked, it first takes this part of the main window's width, at most the default width.
    static constexpr int kShareOfWindow = 4;
    /// It widens to show the scenes' titles only while the script keeps the rest of the window.
    static constexpr int kMostShareOfWindow = 2;
    /// The scenes table's column that its first width shows whole.
    static constexpr std::string_view kTitleColumn = "Title";

    /// `onClose` runs when the writer closes the dock, in place of closing it.
    PXNavigatorWindowController(QWidget* content, std::function<void()> onClose);
    ~PXNavigatorWindowController() override;

    /// Docks it on the right of that window, or lets it float beside it when it floated last.
    void DockInto(QMainWindow& window);
    [[nodiscard]] QDockWidget* GetDock() const { return mDock; }

    [[nodiscard]] bool IsVisible() const override;
    [[nodiscard]] PWGenericRect<int> GetRect() const override;
    /// Only a floating dock takes a rectangle; a docked one has the main window's layout.
    void SetRect(const PWGenericRect<int>& rect) override;
    [[nodiscard]] PWGenericRect<int> GetDefaultRect() const override;
    void Show() override;
    void Hide() override;
    void Focus() override;
    [[nodiscard]] bool HasFocus() const override;
    /// Gives the keys to the active document's view; answers false, leaving them where they are, without one.
    static bool GiveKeysToScript();

private:
    void SaveFrame() const;
    /// The width that shows the scenes table's columns up to the end of its titles' column; 0 without that column.
    [[nodiscard]] int GetWidthShowingTitles() const;
    /// A text field of the Navigator that takes the keys is the program's focused edit target until the keys go to
    /// another widget; a menu or list that pops up over it leaves it so.
    void FollowFocus(QWidget* now) const;

    QPointer<QDockWidget> mDock;
    /// The docked width has been made the main window's to keep.
    bool mWidthKept = false;
};
