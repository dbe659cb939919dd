#pragma once

#include <string_view>

/// The names under which notifications are posted, compared byte for byte.
/// A higher folder adds the names that only it and those above it use in a header of its own, in this namespace.
namespace notifications {

// Texts and scripts
inline constexpr std::string_view kTextChanged = "Text Changed";
inline constexpr std::string_view kTextUpdatedRange = "Text Updated Range";
inline constexpr std::string_view kTextAboutToDraw = "Text About To Draw";
inline constexpr std::string_view kScriptChanged = "Script Changed";
inline constexpr std::string_view kScriptIsLoaded = "Script is loaded";
/// Something that is saved with the document has changed, so the document has changes to save.
inline constexpr std::string_view kDocModified = "Doc Modified";
inline constexpr std::string_view kSelectionChanged = "Selection Changed";
inline constexpr std::string_view kSelectionDidChange = "Selection Did Change";
inline constexpr std::string_view kUserChangedSelection = "User Changed Selection";
inline constexpr std::string_view kSelectedSceneChanged = "selected scene changed";
inline constexpr std::string_view kFontChanged = "Font Changed";
inline constexpr std::string_view kParagraphStyleIdChanged = "Paragraph StyleId Changed";
inline constexpr std::string_view kParagraphStyleChanged = "Paragraph Style Changed";
inline constexpr std::string_view kParagraphRunsChanged = "Paragraph Runs Changed";
inline constexpr std::string_view kAppearanceChanged = "Appearance Changed";
inline constexpr std::string_view kScrollPositionChanged = "Scroll Position Changed";
inline constexpr std::string_view kCheckMaxScroll = "Check to see if max scroll changed";
inline constexpr std::string_view kUndoOccurred = "Undo Occurred";
inline constexpr std::string_view kDidReplaceAll = "Did Replace All";
inline constexpr std::string_view kCastListChanged = "Cast List Changed";
inline constexpr std::string_view kWatermarkChanged = "Watermark Changed";
/// New margins or paper for a text; the sender is the text.
inline constexpr std::string_view kPageSizeChanged = "Page Size has changed";

// Documents, windows and panes
inline constexpr std::string_view kDocumentIsBeingOpened = "document is being opened";
inline constexpr std::string_view kDocumentOpened = "document opened";
inline constexpr std::string_view kDocumentHasFinishedOpening = "document has finished opening";
inline constexpr std::string_view kDocumentIsBeingSaved = "document is being saved";
inline constexpr std::string_view kDidSaveDocumentAs = "did save document as";
inline constexpr std::string_view kDocumentClosed = "document closed";
inline constexpr std::string_view kDocumentWasPaginated = "Document was Paginated";
inline constexpr std::string_view kActiveDocumentChanged = "Active Document Changed";
inline constexpr std::string_view kActiveDocumentWasMarkedDirty = "Active Document Was Marked Dirty";
inline constexpr std::string_view kDocumentWindowActivated = "document window activated";
inline constexpr std::string_view kPaneActivated = "Pane Activated";
inline constexpr std::string_view kPaneDeactivated = "Pane Deactivated";
inline constexpr std::string_view kSwitchPanelType = "switch panel type";
inline constexpr std::string_view kSwitchDocumentPane = "Switch Document Pane";
inline constexpr std::string_view kOutlineViewSizeChanged = "Outline View Size Changed";
/// The Story Map was shown or hidden in every script window; the preference says which.
inline constexpr std::string_view kHidingOrShowingOutlineView = "Hiding or Showing Outline View";

// Edit fields
inline constexpr std::string_view kEditEscapeKeyPressed = "Edit Escape Key Pressed";
inline constexpr std::string_view kEditGetFocus = "Edit Get Focus";
inline constexpr std::string_view kEditLoseFocus = "Edit Lose Focus";
inline constexpr std::string_view kEditModified = "Edit Modified";
inline constexpr std::string_view kTabKeyReceived = "Tab Key Received";

// Script notes
inline constexpr std::string_view kCloseScriptNotePopover = "Close Script Note Popover";
inline constexpr std::string_view kDidShowScriptNoteDialog = "Did Show ScriptNote Dialog";
inline constexpr std::string_view kScriptNoteDeleted = "ScriptNote Deleted";
inline constexpr std::string_view kSelectScriptNote = "Select ScriptNote";
inline constexpr std::string_view kNavigateScriptNote = "Navigate ScriptNote";
inline constexpr std::string_view kNavigateScriptNoteNoScroll = "Navigate ScriptNote, no scroll";

// The Navigator
inline constexpr std::string_view kGeneralRefreshNavigator = "General Refresh Navigator";
inline constexpr std::string_view kNavigatorSelectedScene = "Navigator Selected Scene";
inline constexpr std::string_view kNavigateScene = "navigate scene";
inline constexpr std::string_view kNavigateParagraph = "navigate paragraph";
inline constexpr std::string_view kSelectParagraph = "select paragraph";
inline constexpr std::string_view kActElementSelectedInNavigator = "Act Element Selected In Navigator";
inline constexpr std::string_view kSelectCharacterArc = "Select Character Arc";

// Boards
inline constexpr std::string_view kUpdateBoards = "Update Boards";
inline constexpr std::string_view kBeatStatusChanged = "Beat Status Changed";
inline constexpr std::string_view kBoardItemSelectionChanged = "Board Item Selection Changed";
inline constexpr std::string_view kBeatBoardItemsChanged = "Beat Board Items Changed";
inline constexpr std::string_view kBoardZoomChanged = "Board Zoom Changed";
inline constexpr std::string_view kDidUpdateListItem = "Did update ListItem";
inline constexpr std::string_view kShowLinkedListItem = "Show Linked List Item";
/// The Story Map's outline is being sent into the script, and has been.
inline constexpr std::string_view kStartSendOutlineToScript = "Start Send Outline To Script";
inline constexpr std::string_view kEndSendOutlineToScript = "End Send Outline To Script";

// Progress
inline constexpr std::string_view kStartProgress = "Start Progress";
inline constexpr std::string_view kIncrementProgress = "Increment Progress";
inline constexpr std::string_view kStopProgress = "Stop Progress";
inline constexpr std::string_view kStartStatusBarProgress = "Start StatusBar Progress";
inline constexpr std::string_view kStopStatusBarProgress = "Stop StatusBar Progress";

// Sprints, onboarding and errors
inline constexpr std::string_view kSprintProgressUpdated = "Sprint Progress Updated Message";
inline constexpr std::string_view kWritingSprintStarted = "Writing Sprint Started";
inline constexpr std::string_view kWritingSprintEnded = "Writing Sprint Ended";
inline constexpr std::string_view kLogProductivityEvent = "Log Productivity Event";
inline constexpr std::string_view kTrackProductivityStatsToggle = "Track Productivity Stats Toggle";
inline constexpr std::string_view kUpdateProductivityStatusBar = "Update Productivity Status Bar";
inline constexpr std::string_view kWritingActivity = "Writing Activity";
inline constexpr std::string_view kAppSessionStarted = "App Session Started";
inline constexpr std::string_view kAppSessionWillEnd = "App Session Will End";
inline constexpr std::string_view kOnboardingPreferenceChanged = "Onboarding Preference Changed";
inline constexpr std::string_view kLogError = "Log Error";

// The buffered dispatcher
inline constexpr std::string_view kClearAllNotifications = "Clear All Notifications";
inline constexpr std::string_view kClearBufferedMessages = "Clear the Messages Specified in This Message";
inline constexpr std::string_view kBufferedSelectionChanged = "Buffered Selection Change Message";
inline constexpr std::string_view kBufferedSelectedSceneChanged = "Buffered Selected Scene Changed Message";
inline constexpr std::string_view kBufferedTextChanged = "Buffered Text Changed Message";
inline constexpr std::string_view kBufferedScriptChanged = "Buffered Script Changed Message";
inline constexpr std::string_view kBufferedDocumentWasPaginated = "Buffered Document was Paginated";
inline constexpr std::string_view kBufferedRefreshNavigator = "Buffered Refresh Navigator Message";
inline constexpr std::string_view kBufferedBoardZoomChanged = "Buffered Board Zoom was Changed";

} // namespace notifications
