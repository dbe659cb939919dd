#pragma once

#include "app/PWPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "core/messaging/PWObserver.h"
#include "document/safety/PWAutoSaveMgr.h"

class PWActiveScriptSource;
class PWFeatureObserver;
class PWBufferedDispatcher;
class PWTextToSpeechEngine;
class PXDocumentFrame;
class PXMenuKey;

/// The application with its main window. It is made after the platform's services, and goes before them.
class PXPenwickApp final : public PWPenwickApp,
                           public PWObserver,
                           private PXMainFrame::Owner,
                           private PWAutoSaveMgr::Documents {
public:
    /// Installs the services of the window layers and makes the main window, hidden and empty.
    PXPenwickApp();
    ~PXPenwickApp() override;

    /// Shows the window with what was asked for, or else the remembered documents, or else a new script.
    void StartSession(const std::vector<std::string>& pathsAndLinks);
    void OpenRequests(const std::vector<std::string>& pathsAndLinks) override;
    void OpenDocument(const PWFileSpec& spec) override;
    /// On the writer's first start: What's New, then the questionnaire. Nothing on a later one.
    void RunFirstStart();
    /// Copies all unsaved work to the backup folder, showing nothing.
    void RescueDocuments() const;

    [[nodiscard]] PXMainFrame& GetMainFrame() const { return *mMainFrame; }

    void Notify(const PWNotification& notification) override;

private:
    /// The Navigator, docked on the right of the main window and hidden until it is asked for.
    void InstallNavigator();
    [[nodiscard]] std::shared_ptr<PWAutoSaveMgr> CreateAutoSaveMgr() override;
    [[nodiscard]] bool HasUnsavedWork() const override;
    [[nodiscard]] bool CanAutoSaveNow() const override;
    void AutoSave() override;

    [[nodiscard]] const PXCommandMap& GetCommands() const override { return mCommands; }
    void OnSessionWillEnd() override;

    void AddFileCommands();
    void AddThemeCommands();
    /// The commands that open dialogs and need no document.
    void AddDialogCommands();
    void AddWebCommands();
    void AddTutorialCommands();
    /// With a new script when nothing has opened, and the panels of the last session; gives the new script, if any.
    PXDocumentFrame* ShowSessionWindow();
    /// Fitted to the documents already open, then shown with the keyboard.
    void ShowMainFrame();
    void OfferRescuedWork();
    /// The cloud-document service's links go to its controller, which decides whether to follow them.
    static void RequestDepotAction(const std::string& link);
    /// One quiet check for a newer version, a little after start, when the writer asked for it.
    void ScheduleUpdateCheck();

    PXCommandMap mCommands;
    std::unique_ptr<PWActiveScriptSource> mActiveScript;
    std::unique_ptr<PWBufferedDispatcher> mDispatcher;
    /// None where the system has no speech; the table read is then unavailable.
    std::unique_ptr<PWTextToSpeechEngine> mSpeech;
    std::unique_ptr<PXMainFrame> mMainFrame;
    /// Reports the scripts begun from the stock templates as usage events.
    std::unique_ptr<PWFeatureObserver> mFeatureObserver;
    std::unique_ptr<PXMenuKey> mMenuKey;
};
