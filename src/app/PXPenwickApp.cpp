#include "app/PXPenwickApp.h"

#include "app/CollabShell.h"
#include "app/CombineFiles.h"
#include "app/DocumentOpening.h"
#include "app/PWFeatureObserver.h"
#include "app/PXVuridiVuvivivController.h"
#include "app/startup/PXCommandLineInfo.h"
#include "app/startup/WindowServices.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "collab/PWCollabFactory.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWBufferedDispatcher.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "dialogs/app/PWPenwickDialogFactory.h"
#include "dialogs/app/PXTraining.h"
#include "dialogs/cast/PXCharNamesDialog.h"
#include "dialogs/find/FindCommandHandlers.h"
#include "dialogs/options/PXOptionsPropSheet.h"
#include "dialogs/spelling/SpellingCommandHandlers.h"
#include "document/PWDocument.h"
#include "document/PWSPDocument.h"
#include "document/safety/PWRecoveryRecord.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "navigator/shell/PWNavigatorTagsHook.h"
#include "navigator/shell/PWNavigatorTagsLink.h"
#include "navigator/shell/PWPaletteCommands.h"
#include "online/PWCloudShare.h"
#include "online/PWFirstRun.h"
#include "online/PWHelpCommand.h"
#include "online/PWInternetCommandHandler.h"
#include "online/PWPersonaFactory.h"
#include "online/depot/PWDepotActionCtrler.h"
#include "online/tutorials/PWTutorialCommand.h"
#include "online/updates/PWUpdater.h"
#include "panes/PWURLHandler.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWThemeCommand.h"
#include "panes/windows/WorkspaceFiles.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/ui/PXApp.h"
#include "platform/themes/PWThemes.h"
#include "printing/assistant/FormatAssistant.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/commands/PWProductivityCommands.h"
#include "productivity/qt/PXProductivityServices.h"
#include "productivity/sprints/PWSprintMgr.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "speech/PWEngineVoiceNames.h"
#include "speech/PWTextToSpeechEngine.h"
#include "speech/PWTextToSpeechException.h"
#include "speech/qt/PXAudioSinkSpeechOutput.h"
#include "text/writers/PWWriter.h"
#include "views/controls/PXAppearance.h"
#include "views/controls/PXMenuKey.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXRecentFileList.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fmt/ranges.h>
#include <map>

namespace {

class ActiveScriptSource final : public PWActiveScriptSource {
public:
    bool IsFromActiveScript(const PWSubject* sender) const override {
        const PWScript* script = GetScript();
        return script && (sender == script || sender == script->GetText());
    }

    const PWSubject* FindActiveScriptShownBy(const PWSubject* sender) const override {
        const auto* pane = dynamic_cast<const PWScriptPaneInterface*>(sender);
        return pane && pane->GetScript() == GetScript() ? GetScript() : nullptr;
    }

    bool IsActiveScriptBusy() const override {
        const PWScript* script = GetScript();
        return script && (script->IsSceneListDirty() || script->IsRefreshing());
    }

private:
    static const PWScript* GetScript() { return PWDisplayMgr::GetInstance()->GetActiveScript(); }
};

/// "System" first, and then the themes themselves.
std::vector<std::string> GetThemeChoices() {
    std::vector<std::string> names = PWThemes::GetInstance().GetThemeNames();
    names.insert(names.begin(), PWThemeIdConstants::kSystemMode);
    return names;
}

std::string GetSystemTheme() {
    return PXAppearance::IsDesktopDark() ? PWThemeIdConstants::kNightMode : PWThemeIdConstants::kFileMode;
}

PWContextMenuItems ListThemes() {
    const std::string current = PWAppPrefs::GetAppPrefs().GetUseSystemMode()
                                    ? PWThemeIdConstants::kSystemMode
                                    : PWThemes::GetInstance().GetCurrentThemeName();
    PWContextMenuItems items;
    for (const std::string& name : GetThemeChoices())
        items.push_back(MakeCommandItem(EscapeMnemonics(name), kThemeCommands.At(static_cast<int>(items.size())), true,
                                        name == current));
    return items;
}

void ChooseTheme(const std::string& name) {
    const bool followSystem = name == PWThemeIdConstants::kSystemMode;
    PWAppPrefs::GetAppPrefs().SetUseSystemMode(followSystem);
    PWThemeCommand(followSystem ? GetSystemTheme() : name).Execute();
}

/// As one line: a menu would break a newline into two rows, and take what follows a tab for a key.
std::string OneLine(std::string text) {
    std::ranges::replace_if(
        text, [](char byte) { return static_cast<unsigned char>(byte) < ' '; }, ' ');
    return text;
}

/// A folder's path, or its end where it is long, where the names of folders that differ are likeliest to be.
std::string ShownFolder(const std::string& path) {
    constexpr std::size_t kMostBytes = 80;
    std::string folder = OneLine(std::filesystem::path(path).parent_path());
    if (folder.size() <= kMostBytes)
        return folder;
    std::size_t start = folder.size() - kMostBytes;
    while (start < folder.size() && (folder[start] & 0xC0) == 0x80)
        ++start;
    return "\u2026" + folder.substr(start);
}

/// Each file by its name, and by its folder as well where another file of the list has the same name.
PWContextMenuItems ListRecentFiles() {
    const std::vector<std::string> paths = PXRecentFileList::Get();
    std::map<std::string, int> uses;
    for (const std::string& path : paths)
        ++uses[OneLine(PWFileSpec(path).GetFileName())];
    PWContextMenuItems items;
    for (const std::string& path : paths) {
        std::string label = OneLine(PWFileSpec(path).GetFileName());
        if (uses[label] > 1)
            label = fmt::format("{} \u2014 {}", label, ShownFolder(path));
        items.push_back(
            MakeCommandItem(EscapeMnemonics(label), kRecentFileCommands.At(static_cast<int>(items.size()))));
        items.back()->identifier = path;
    }
    return items;
}

} // namespace

PXPenwickApp::PXPenwickApp() {
    InstallWindowLayerServices();
    InstallProductivityWindows();
    PWSprintMgr::GetInstance()->SetShareHelper(std::make_unique<PWSprintTweetShare>());
    // The Story Map keeps room for the style's horizontal scroll bar below its lanes.
    PWStoryMapDisplayBoard::SetScrollBarExtent(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    Start();
    try {
        auto output = std::make_unique<PXAudioSinkSpeechOutput>();
        output->SetRefusedHandler([](const std::string& reason) {
            PWDialogFactory::Message(kSpeechCannotBeHeard, reason, DialogChoices::OK, kWarningDialogType);
        });
        mSpeech = std::make_unique<PWTextToSpeechEngine>(std::move(output));
        PWVoiceNames::SetInstance(std::make_unique<PWEngineVoiceNames>());
    } catch (const PWTextToSpeechException&) {
        // The program runs on without the table read.
    }
    if (PWAppPrefs::GetAppPrefs().GetUseSystemMode())
        PWThemes::GetInstance().SetCurrentTheme(GetSystemTheme());
    PXAppearance::Apply();
    pw::Notifications().AddObserver(this, notifications::kThemeChanged);
    mMenuKey = std::make_unique<PXMenuKey>();

    mFeatureObserver = std::make_unique<PWFeatureObserver>();
    mActiveScript = std::make_unique<ActiveScriptSource>();
    mDispatcher = std::make_unique<PWBufferedDispatcher>(*mActiveScript);
    CollabShell::Install();
    AddFileCommands();
    AddThemeCommands();
    AddDialogCommands();
    mMainFrame = std::make_unique<PXMainFrame>(static_cast<PXMainFrame::Owner&>(*this));
    InstallNavigator();
}

void PXPenwickApp::InstallNavigator() {
    auto navigator = std::make_unique<PXCustomNavWindow>(pw::navigator::v2::PWNavigator::GetInstance());
    navigator->DockInto(*mMainFrame);
    PWNavigatorPalette::SetInstance(std::move(navigator));
    PWTagsNavigatorLink::SetInstance(std::make_unique<PWNavigatorTagsLink>());
    PWTagsNavigatorHook::SetInstance(std::make_unique<PWNavigatorTagsHook>());
}

PXPenwickApp::~PXPenwickApp() {
    // A session still open ends before the windows of its script go.
    PWCollabFactory::ClearInstance();
    // The Navigator's dock lies in the main window, which it must not outlive.
    PWTagsNavigatorHook::ClearInstance();
    PWTagsNavigatorLink::ClearInstance();
    PWNavigatorPalette::ClearInstance();
    pw::navigator::v2::PWNavigator::GetInstance()->SetDelegate(nullptr);
    mMainFrame.reset();
    mSpeech.reset();
    PWProductivityMgrFactory::GetInstance()->Release();
    OnMainWindowDestroyed();
    pw::RunGuarded([this] { Shutdown(); });
}

// ---- The session

void PXPenwickApp::StartSession(const std::vector<std::string>& pathsAndLinks) {
    // The writing statistics follow the documents from the first one opened.
    PWProductivityDatabaseMgr::GetInstance()->Initialize();
    PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
    PWAnalytics::DeleteDataFilesWithPrefix();
    PWAnalytics::GetInstance()->Start();
    // The writer of this installation, made and saved on first use, is needed by the first character typed, which
    // should not wait for the preferences to be read, let alone written and synced.
    (void)PWWriter::GetCurrentWriter();
    // Documents open first and links are followed last, once a first start's windows are answered: a session
    // joined from the command line would wait for its host, and then show the shared script, under What's New.
    std::vector<std::string> links;
    std::vector<std::string> paths;
    for (const std::string& request : pathsAndLinks)
        (PXCommandLineInfo::IsLink(request) ? links : paths).push_back(request);
    // The window first shows at the size it keeps, which is what the ribbon needs with every tab whole; and some
    // commands name themselves after the script in front and the panels beside it ("Lock Pages", "Hide Navigator").
    // So the session's documents open and its panels show before the window does. Nothing in a window is painted
    // until it has shown and the events have run: a window shown before a long script was read stayed black meanwhile.
    // What the opening tells or asks (a file that cannot be read, how to open a text) shows over the window, which
    // then shows first with the documents opened so far: alone, the message had no window to belong to. A file that
    // waits on the answer opens after it, into the window shown.
    QPointer<PXDocumentFrame> newScript;
    {
        PXApp::ShowOwnerFirstScope window([&] { newScript = ShowSessionWindow(); });
        if (!paths.empty()) {
            for (const std::string& path : paths)
                DocumentOpening::Open(PWFileSpec(path), newScript.data());
        } else if (pathsAndLinks.empty() && PWAppPrefs::GetAppPrefs().GetRememberWorkspace()) {
            OpenWorkspaceFiles();
        }
        window.Show();
    }
    // The new script that a message had the window show with gives way to what opened after it, which takes its
    // place as it opens, or else here.
    if (newScript && mMainFrame->GetTabs().count() > 1)
        mMainFrame->GetTabs().DiscardFrame(*newScript);

    SetStartingUp(false);
    pw::Notifications().PostGenericNotification(notifications::kAppSessionStarted);
    OfferRescuedWork();
    RunFirstStart();
    if (!links.empty())
        OpenRequests(links);
    ScheduleUpdateCheck();
}

PXDocumentFrame* PXPenwickApp::ShowSessionWindow() {
    // A script is in front when the window shows, which then keeps its size: one that a message interrupts shows
    // with a new script, which the next document to open takes the place of.
    PXApp::ShowOwnerFirstScope window([this] {
        PWNavigatorPalette::RestoreVisibility();
        ShowMainFrame();
    });
    PXDocumentFrame* made = nullptr;
    if (mMainFrame->GetTabs().count() == 0) {
        DocumentOpening::OnFileNew();
        made = mMainFrame->GetTabs().GetActiveFrame();
    }
    window.Show();
    return made;
}

void PXPenwickApp::ShowMainFrame() {
    mMainFrame->RefreshCommands();
    mMainFrame->FitPlacementToScreen();
    mMainFrame->show();
    // The window asks for the keyboard, which with no window manager no one gives it: the keys went to it as text
    // while the pointer lay over it, but no shortcut worked until a click.
    mMainFrame->activateWindow();
    // Fitted once more now that it is shown, within the screen with the window manager's frame.
    mMainFrame->FitPlacementToScreen();
}

void PXPenwickApp::OfferRescuedWork() {
    const std::vector<std::string> backups = PWRecoveryRecord::GetBackups();
    if (backups.empty())
        return;

    const DialogResponse answer = PWDialogFactory::Message(
        PWMessageRequest{.text = "Penwick did not end normally. Your unsaved work was kept.",
                         .detail = fmt::format("It is in the backup folder:\n\n{}", fmt::join(backups, "\n")),
                         .choices = DialogChoices::OKCancel,
                         .type = kWarningDialogType,
                         .defaultLabel = "&Open",
                         .cancelLabel = "&Not Now"});
    PWRecoveryRecord::Clear();
    if (answer == DialogResponse::OK) {
        for (const std::string& path : backups)
            DocumentOpening::OpenRescuedWork(PWFileSpec(path));
    }
}

void PXPenwickApp::RunFirstStart() {
    if (!PWFirstRun::IsFirstRun())
        return;
    PWPenwickDialogFactory::GetInstance()->ShowDialog(PWPenwickDialogKind::WhatsNew);
    if (PWPersonaFactory* factory = PWPersonaFactory::GetInstance()) {
        if (const std::unique_ptr<PWPersona> persona = factory->CreatePersona())
            persona->Start();
    }
    PWFirstRun::Clear();
}

void PXPenwickApp::ScheduleUpdateCheck() {
    // Without the option nothing is scheduled: an idle program makes no request and keeps no timer.
    if (!PWUpdater::ChecksAutomatically())
        return;
    constexpr int kDelayAfterStart = 5000;
    QTimer::singleShot(kDelayAfterStart, mMainFrame.get(), [] {
        if (PWUpdater* updater = PWUpdater::GetInstance())
            updater->CheckForUpdates(true);
    });
}

void PXPenwickApp::OnSessionWillEnd() {
    if (PWAppPrefs::GetAppPrefs().GetRememberWorkspace())
        SaveWorkspaceFiles();
    else
        ClearWorkspaceFiles();
    pw::Notifications().PostGenericNotification(notifications::kAppSessionWillEnd);
}

void PXPenwickApp::OpenRequests(const std::vector<std::string>& pathsAndLinks) {
    mMainFrame->BringToFront();
    for (const std::string& request : pathsAndLinks) {
        if (!PXCommandLineInfo::IsLink(request))
            OpenDocument(PWFileSpec(request));
        else if (request.starts_with(PWDepotActionCtrler::kLinkPrefix))
            RequestDepotAction(request);
        else if (CollabShell::IsCollabLink(request)) {
            if (!CollabShell::JoinRoom(CollabShell::GetLinkRoom(request)))
                PWDialogFactory::Message("Penwick could not join this collaboration session.", request,
                                         DialogChoices::OK, kWarningDialogType);
        }
        else if (!PWURLHandler::HandleLink(request))
            PWDialogFactory::Message("Penwick could not follow this link.", request, DialogChoices::OK,
                                     kWarningDialogType);
    }
}

void PXPenwickApp::RequestDepotAction(const std::string& link) {
    // The controller hears the request only once it exists.
    static_cast<void>(PWDepotActionCtrler::GetInstance());
    pw::Notifications().PostGenericNotification(notifications::kDepotActionRequested, link, nullptr);
}

void PXPenwickApp::OpenDocument(const PWFileSpec& spec) {
    DocumentOpening::Open(spec);
}

void PXPenwickApp::Notify(const PWNotification& /*themeChanged*/) {
    PXAppearance::Apply();
    if (!mMainFrame)
        return;
    mMainFrame->ApplyStyle();
    for (PXDocumentFrame* frame : mMainFrame->GetTabs().GetFrames())
        frame->UpdateViews();
}

// ---- Unsaved work

std::shared_ptr<PWAutoSaveMgr> PXPenwickApp::CreateAutoSaveMgr() {
    return std::make_shared<PWAutoSaveMgr>(static_cast<PWAutoSaveMgr::Documents&>(*this));
}

bool PXPenwickApp::HasUnsavedWork() const {
    return mMainFrame && std::ranges::any_of(mMainFrame->GetTabs().GetFrames(), [](const PXDocumentFrame* frame) {
               return frame->GetPlatformDocument().HasUnprotectedWork();
           });
}

bool PXPenwickApp::CanAutoSaveNow() const {
    return !IsStartingUp() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
           QApplication::mouseButtons() == Qt::NoButton &&
           std::ranges::all_of(PWDocument::GetDocuments(), &PWDocument::CanClose);
}

void PXPenwickApp::AutoSave() {
    for (PXDocumentFrame* frame : mMainFrame->GetTabs().GetFrames())
        frame->GetPlatformDocument().AutoSave();
}

void PXPenwickApp::RescueDocuments() const {
    if (!mMainFrame)
        return;
    // A progress window or a message would need the very event loop that may have failed.
    const PWScopedInstance<PWDialogFactory> silence(std::make_unique<PWHeadlessDialogFactory>());
    for (PXDocumentFrame* frame : mMainFrame->GetTabs().GetFrames())
        pw::RunGuarded([frame] { frame->GetPlatformDocument().Rescue(); });
}

// ---- Commands

void PXPenwickApp::AddFileCommands() {
    using enum CommandId;
    mCommands.On(New, DocumentOpening::OnFileNew);
    mCommands.On(NewFromTemplate, DocumentOpening::OnFileNewTemplate);
    mCommands.On(Open, DocumentOpening::OnFileOpen);
    mCommands.On(Revert, DocumentOpening::OnFileRevert,
                 [](PWCommandUIObject& ui) { ui.Enable(DocumentOpening::CanRevert()); });

    mCommands.OnList(RecentFiles, ListRecentFiles);
    mCommands.OnUpdate({RecentFiles}, [](PWCommandUIObject& ui) { ui.Enable(!PXRecentFileList::Get().empty()); });
    mCommands.OnRange(kRecentFileCommands, [](int index) {
        const PWFileSpec file(PXRecentFileList::Get().at(index));
        if (!file.Exists())
            PXRecentFileList::Remove(file.GetFullPath());
        DocumentOpening::Open(file);
    });
}

void PXPenwickApp::AddThemeCommands() {
    mCommands.OnList(CommandId::Appearance, ListThemes);
    mCommands.OnRange(kThemeCommands, [](int index) { ChooseTheme(GetThemeChoices().at(index)); });
}

void PXPenwickApp::AddWebCommands() {
    mCommands.OnEach({CommandId::Learn, CommandId::SubmitFeedback, CommandId::GetNotes, CommandId::HomePage,
                      CommandId::CheckForUpdates},
                     [](CommandId id) { PWInternetCommandHandler::HandleInternetCommand(static_cast<int>(id)); });
    mCommands.On(CommandId::UserGuide, [] { PWHelpCommand().Execute(); });
    mCommands.On(CommandId::Depot, [] { PWDepotActionCtrler::GetInstance()->ShowDepotWindow(); });
}

void PXPenwickApp::AddTutorialCommands() {
    using enum CommandId;
    // In the order of the project formats, from 1.
    constexpr std::array kTutorials = {TutorialScreenplay,   TutorialSeries,      TutorialStage,
                                       TutorialManuscript,   TutorialGraphicNovel, TutorialPodcast};
    mCommands.OnEach({TutorialScreenplay, TutorialSeries, TutorialStage, TutorialManuscript, TutorialGraphicNovel,
                      TutorialPodcast},
                     [kTutorials](CommandId id) {
        const int format = static_cast<int>(std::ranges::find(kTutorials, id) - kTutorials.begin()) + 1;
        PXTraining(format).StartTutorial();
    });
    mCommands.OnEach({SampleOutline, SampleScript, SampleShootingScript},
                     [](CommandId id) { PWTutorialCommand(static_cast<int>(id)).Execute(); });
    mCommands.On(CommandId::GetSupport, [] {
        PWAnalytics::TrackEvent("Get Help", {});
        PWInternetCommandHandler::HandleInternetCommand(static_cast<int>(CommandId::GetSupport));
    });
}

void PXPenwickApp::AddDialogCommands() {
    AddFindCommands(mCommands);
    AddSpellingCommands(mCommands);
    mCommands.On(CommandId::FormatAssistant, [] { PWFormatAssistantFactory::GetInstance()->ShowFormatAssistant(); },
                 [](PWCommandUIObject& ui) { ui.Enable(PWDisplayMgr::GetInstance()->GetActiveScript() != nullptr); });
    mCommands.On(CommandId::Options, ShowOptionsDialog);
    mCommands.On(CommandId::ShowHideNavigator, [] { PWShowHideNavigatorCommand().Execute(); },
                 [](PWCommandUIObject& ui) { PWShowHideNavigatorCommand().Update(ui); });
    mCommands.On(CommandId::ShowCustomNavigator, [] { PWShowCustomNavigatorCommand().Execute(); },
                 [](PWCommandUIObject& ui) { PWShowCustomNavigatorCommand().Update(ui); });
    mCommands.On(CommandId::ShowSceneNavigator, [] { PWShowSceneNavigatorCommand().Execute(); },
                 [](PWCommandUIObject& ui) { ui.Enable(PWDisplayMgr::GetInstance()->GetActiveScript() != nullptr); });
    mCommands.On(CommandId::ShowNoteNavigator, [] { PWShowNoteNavigatorCommand().Execute(); },
                 [](PWCommandUIObject& ui) { ui.Enable(PWDisplayMgr::GetInstance()->GetActiveScript() != nullptr); });
    mCommands.On(CommandId::ShowCharacterNavigator, [] { PWShowCharacterNavigatorCommand().Execute(); },
                 [](PWCommandUIObject& ui) { ui.Enable(PWDisplayMgr::GetInstance()->GetActiveScript() != nullptr); });
    mCommands.On(CommandId::ShowTagsNavigator, [] { PWShowTagsNavigatorCommand().Execute(); },
                 [](PWCommandUIObject& ui) { ui.Enable(PWDisplayMgr::GetInstance()->GetActiveScript() != nullptr); });
    mCommands.On(CommandId::WritingStats, [] { PWProductivityDashboardShowHideCommand().Execute(); });
    mCommands.On(CommandId::ShareUsageStatistics, [] { PWAnalytics::GetInstance()->ToggleOptIn(); },
                 [](PWCommandUIObject& ui) { ui.SetCheck(PWAnalytics::IsEnabled()); });
    mCommands.On(CommandId::Collaborate, CollabShell::OnCollaborate,
                 [](PWCommandUIObject& ui) { ui.Enable(CollabShell::CanCollaborate()); });
    mCommands.On(CommandId::SprintTimer, [] { PWSprintTimerCommand().Execute(); },
                 [](PWCommandUIObject& ui) { PWSprintTimerCommand().Update(ui); });
    mCommands.On(CommandId::WhatsNew,
                 [] { PWPenwickDialogFactory::GetInstance()->ShowDialog(PWPenwickDialogKind::WhatsNew); });
    mCommands.On(CommandId::Welcome,
                 [] { PWPenwickDialogFactory::GetInstance()->ShowDialog(PWPenwickDialogKind::OnLaunch); });
    mCommands.On(CommandId::NamesDatabase, [] { PXCharNamesDialog(PWDisplayMgr::GetInstance()->GetActiveScript()).Run(); });
    mCommands.On(CommandId::CombineFiles, OnCombineFiles, [](PWCommandUIObject& ui) { ui.Enable(CanCombineFiles()); });
    mCommands.On(CommandId::ScriptCompare, [] {
        PXVuridiVuvivivController(dynamic_cast<PWSPDocument*>(PWDisplayMgr::GetInstance()->GetActiveDocument())).Run();
    });
    AddWebCommands();
    AddTutorialCommands();
    mCommands.On(CommandId::About,
                 [] { PWPenwickDialogFactory::GetInstance()->ShowDialog(PWPenwickDialogKind::About); });
}
