#pragma once

#include "core/messaging/PWMessageHandler.h"
#include "core/messaging/PWObserver.h"
#include "navigator/shell/PWNavigatorPalette.h"

#include <list>
#include <memory>
#include <string>

class PWDynamic;
class PWNavBottomPaneController;
class PWScript;
class PWScriptPaneInterface;

namespace pw::navigator::v2 {
class PWNavigator;
}

/// The model of the Navigator's window: a palette that shows one panel's table and one bottom pane, follows the
/// active script and pane, keeps the pane's controller and the table in step, remembers its visibility, open tab and
/// splitter position, and routes the messages of its panes' edit fields. The window layer supplies the window and
/// what only it knows.
class PWNavigatorWindow : public PWNavigatorPalette, public PWObserver {
public:
    static constexpr std::string_view kSplitterKey = "Navigator Splitter Position";
    static constexpr std::string_view kOpenTabKey = "Navigator Open Tab";
    static constexpr std::string_view kDefaultOpenTab = "Scenes";

    /// The messages of a bottom pane's edit field.
    class PWNavMessageHandler : public PWMessageHandler {
    public:
        explicit PWNavMessageHandler(PWNavigatorWindow& window);
        void HandleMessage(const PWMessage& message) override;

    private:
        PWNavigatorWindow& mWindow;
    };

    PWNavigatorWindow();
    ~PWNavigatorWindow() override;

    // What the window layer answers
    /// While false the window ignores notifications, and neither observes nor shows.
    [[nodiscard]] virtual bool IsEnabled() const { return false; }
    /// The height of the table's part of the splitter.
    [[nodiscard]] virtual int GetSplitterPosition() const = 0;
    /// Negative: half the window's height.
    virtual void SetSplitterPosition(int position) = 0;
    /// Moves the focus within the bottom pane.
    virtual void HandleTabKey(bool shift) = 0;
    /// The binding of the table shown, or null.
    [[nodiscard]] virtual PWDynamic* GetDynamic() = 0;
    /// The bottom pane's controller, or null.
    [[nodiscard]] virtual PWNavBottomPaneController* GetCurrentController() = 0;
    /// "Scenes", "ScriptNotes", "Characters" or "Tags".
    virtual void SelectPanel(const std::string& panelName) = 0;
    /// The tables repaint by themselves what their rows say has changed.
    virtual void RefreshView() {}
    virtual void ShowPanelChooser(const std::string& /*panelName*/) {}

    [[nodiscard]] bool IsSaveEnabled() const { return mSaveEnabled; }
    [[nodiscard]] bool IsEditing() const { return mEditing; }
    [[nodiscard]] const std::string& GetCurrentPanelName() const { return mCurrentPanelName; }
    void SetCurrentPanelName(std::string name) { mCurrentPanelName = std::move(name); }

    // The palette's, extended
    void Prepare() override {}
    void Show() override;
    void Hide() override;
    void SaveVisibility() override;

    /// Registers for the window's notifications; a controller given gets the edit fields' message handler.
    void StartObserving(PWNavBottomPaneController* controller = nullptr);
    /// A pane that has taken the keyboard: its edits' messages (focus lost, Escape, Tab) come to this window, which
    /// listens afresh.
    void ConnectBottomPane(PWNavBottomPaneController& controller) { StartObserving(&controller); }
    /// Saves the pane's edits while editing, reloads it, and redraws.
    void Refresh();
    /// Reloads the table shown and its pane, and follows the active pane's selection.
    void ReloadPanel();
    void WillReplacePanel();
    void DidReplacePanel();
    void SaveSplitterPosition();
    void SetSplitterPositionAndSave(int position);
    [[nodiscard]] static int LoadSplitterPosition();
    [[nodiscard]] static std::string LoadOpenTab();
    void RedrawTags();
    void NotifyScriptChanged(PWScript* script);
    /// The search text: applied with the panel's own filter, as the text it is.
    void SetSearchText(const std::string& text);
    [[nodiscard]] const std::shared_ptr<PWNavMessageHandler>& GetMessageHandler() const { return mMessageHandler; }
    [[nodiscard]] const std::list<std::string>& GetObservedNames() const { return mObservedNames; }

    [[nodiscard]] static PWScriptPaneInterface* GetActiveScriptPane();
    /// The script note selected in the active script pane, or -1.
    [[nodiscard]] static int GetSelectedScriptNoteId();

    void Notify(const PWNotification& notification) override;

private:
    void WhenDocumentOpened();

    std::shared_ptr<PWNavMessageHandler> mMessageHandler;
    std::list<std::string> mObservedNames;
    std::string mCurrentPanelName;
    bool mEditing = false;
    bool mSaveEnabled = true;
};

/// The link of a window to the second-generation Navigator.
class PWCustomNavWindowInterface {
public:
    explicit PWCustomNavWindowInterface(pw::navigator::v2::PWNavigator* navigator) : mNavigator(navigator) {}
    virtual ~PWCustomNavWindowInterface() = default;

    /// Shows the Navigator with the panel of that type in front, adding one when there is none. A scenes or tags
    /// panel then shows its tags under the table, or with `showTagsPanel` false hides them; `showTabOptions` opens
    /// the panel's column options.
    virtual void OpenPanel(const std::string& type, bool showTagsPanel, bool showTabOptions) = 0;
    /// Adds a selected panel of that type to the Navigator's own list, and a record for it to the script.
    void AddPanel(const std::string& type, const std::string& label, std::uint8_t auxView);
    /// Tags have come off that script's text. A script behind the active one has its view redrawn, since the
    /// Navigator's own reload reaches only the active script.
    virtual void OnTagsCleared(PWScript& script);

protected:
    pw::navigator::v2::PWNavigator* mNavigator;
};

/// A navigator window bound to the second-generation Navigator.
template <typename Window>
class PWCustomNavWindow : public PWCustomNavWindowInterface, public Window {
public:
    explicit PWCustomNavWindow(pw::navigator::v2::PWNavigator* navigator) : PWCustomNavWindowInterface(navigator) {}

    [[nodiscard]] bool IsEnabled() const override { return true; }
    [[nodiscard]] pw::navigator::v2::PWNavigator* GetNavigator() override { return mNavigator; }
};
