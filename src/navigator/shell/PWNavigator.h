#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/PWNoncopyable.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/PWSubject.h"
#include "core/values/PWUUID.h"
#include "navigator/shell/PWNavigatorDelegate.h"
#include "navigator/shell/PWNavigatorPanel.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PWNavigatorWindow;
class PWScript;
struct PWTableSettings;

/// The root of both generations of the Navigator's model.
class PWNavigatorBase {
public:
    virtual ~PWNavigatorBase() = default;
};

/// The first-generation Navigator: what the rest of the program asks of "the Navigator" without knowing its
/// generation. Its window is the palette's, the one Navigator window there is.
class PWNavigator : public PWNavigatorBase, pw::noncopyable, public PWObserver {
public:
    /// Made on first use.
    [[nodiscard]] static PWNavigator* GetInstance();

    /// Null when no window is installed, or after ReleaseWindow.
    [[nodiscard]] PWNavigatorWindow* GetNavigatorWindow() const;
    /// At shut-down, first: the Navigator no longer reaches its window.
    void ReleaseWindow() { mReleased = true; }
    /// Whether the script may be saved now; false while an edit field of the Navigator forbids it. True without a
    /// window.
    [[nodiscard]] virtual bool IsSaveEnabled() const;

    void Notify(const PWNotification&) override {}

private:
    bool mReleased = false;
};

namespace pw::navigator::v2 {

/// The second-generation Navigator: the panels of the active script, each a copy of one of its table settings
/// records, the search text and each panel's filter. It follows the active document and pane and tells its
/// delegate, the window, of every change. One instance serves the program.
class PWNavigator : public PWNavigatorBase,
                    public PWObserver,
                    public PWSubject,
                    public PWAbstractSingleton<PWNavigator> {
public:
    /// Whether to keep a record, given its id, the stored record and a copy to change.
    using PanelUpdate = std::function<bool(const PWUUID&, const PWTableSettings&, PWTableSettings&)>;
    using Panels = std::vector<PWNavigatorPanel>;

    PWNavigator();
    ~PWNavigator() override;

    void SetDelegate(std::shared_ptr<PWNavigatorDelegate> delegate);
    [[nodiscard]] PWNavigatorDelegate* GetDelegate() { return mDelegate.get(); }
    [[nodiscard]] const PWNavigatorDelegate* GetDelegate() const { return mDelegate.get(); }

    [[nodiscard]] const Panels& GetPanels() const { return mPanels; }
    /// The first selected panel's index; 0 when none is selected.
    [[nodiscard]] int GetSelectedIndex() const;
    [[nodiscard]] const PWNavigatorPanel* GetSelectedPanel() const;
    [[nodiscard]] const PWNavigatorPanel* FindPanel(const PWUUID& id) const;
    /// The selected panel's own filter; "" when none is selected.
    [[nodiscard]] std::string GetTabFilter() const;
    /// The selected panel's filter, kept in its record, then applied.
    void SetTabFilter(const std::string& text);
    /// The search text, which applies to every panel.
    void SetFilter(const std::string& text);
    [[nodiscard]] const std::string& GetFilter() const { return mFilter; }
    /// Appends the panel to `panels` (the Navigator's own when null) and stores a record for it in the active
    /// script. Tells the delegate nothing.
    void AddPanel(PWNavigatorPanel panel, Panels* panels = nullptr);
    /// Rebuilds the active script's records through `update`, dropping those it refuses, marks the document
    /// modified and syncs.
    void UpdatePanels(PanelUpdate update, bool force);
    /// Rebuilds the panels from the active script's records; a script that has none gets a "Script" panel. The
    /// delegate hears of the new list only when forced or when the document changed.
    void SyncPanelsToActiveScript(bool force);
    [[nodiscard]] PWScript* GetActiveScript() const;
    /// Focuses the script's pane and runs the report of that command on its document.
    void RunReport(const int& reportID);

    void Notify(const PWNotification& notification) override;

    /// Puts a backslash before each character that a regular expression would read as more than itself.
    [[nodiscard]] static std::string EscapeRegexText(const std::string& text);
    /// The text that EscapeRegexText was given: each backslash gives way to the character after it.
    [[nodiscard]] static std::string UnescapeRegexText(const std::string& pattern);

private:
    void ApplyCurrentFilters();
    void SetPanels(Panels panels);
    void ClearPanels();
    /// Tells the Navigator's panes that no scene is selected.
    static void PostSceneDeselected(const PWSubject* sender);
    void FollowRenamedCharacter(const PWNotification& notification);

    std::shared_ptr<PWNavigatorDelegate> mDelegate;
    PWUUID mDocumentID;
    Panels mPanels;
    std::string mFilter;
    std::atomic_flag mSyncGuard;
};

} // namespace pw::navigator::v2
