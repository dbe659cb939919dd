#pragma once

#include "core/commands/CommandId.h"

#include <QWidget>
#include <span>
#include <vector>

class QMenu;
class QStackedWidget;
class QTabBar;

/// A labelled group of buttons on a tab of the ribbon.
struct RibbonGroup {
    enum class Form {
        Large,    ///< Side by side, each with its text under a large icon.
        Labelled, ///< One above another, each with its text beside its icon.
        IconRow,  ///< One row of icons and drop-downs; consecutive rows stack.
    };
    struct Part {
        Form form;
        std::vector<CommandId> commands;
    };

    const char* caption;
    std::vector<Part> parts;
};

struct RibbonTab {
    const char* title;
    std::vector<RibbonGroup> groups;
};

/// Tabs of labelled groups of command buttons, between a button for the file menu and one for all the menus.
class PXRibbon final : public QWidget {
public:
    PXRibbon(std::span<const RibbonTab> tabs, QMenu* fileMenu, QMenu* allMenus, QWidget* parent = nullptr);

    /// The narrowest the ribbon can be with every tab's groups in sight whole, none of them scrolled or showing its
    /// buttons' icons alone. The buttons of every tab are brought up to date first, since a command's text can change
    /// with its state.
    [[nodiscard]] int MeasureWidthShowingEveryTab();

    /// Brings the buttons in sight up to date.
    void Refresh();

    /// A minimised ribbon shows only its tabs. Clicking one opens it again.
    [[nodiscard]] bool IsMinimized() const;
    void SetMinimized(bool minimized);

private:
    static void RefreshPage(QWidget& page);

    QTabBar* mTabs;
    QStackedWidget* mPages;
};
