#pragma once

#include "core/messaging/tokens/PWObjectDelegateToken.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"

#include <string_view>

/// Announces an operation of a script's text, and its arguments, to the command delegate for the length of a scope:
/// `if (PWScriptToken token(text, tokens::kDeleteText, range); token.IsAccepted()) ...`. The arguments outlive it.
template <typename... Args>
class PWScriptToken : public PWObjectDelegateToken<PWSPText, const Args&...> {
public:
    PWScriptToken(PWSPText& text, std::string_view name, const Args&... args)
        : PWObjectDelegateToken<PWSPText, const Args&...>(&text, name, true, args...),
          mAccepted(this->EnsureRegistered()) {}

    [[nodiscard]] bool IsAccepted() const { return mAccepted; }

private:
    bool mAccepted;
};

/// The names of the operations, as collaborators know them.
namespace tokens {

inline constexpr std::string_view kChangePanelType = "ChangePanelType";
inline constexpr std::string_view kCharTyped = "CharTyped";
inline constexpr std::string_view kTypeText = "TypeText";
inline constexpr std::string_view kParagraphDesc = "ParagraphDesc";
inline constexpr std::string_view kBackgroundColor = "BackgroundColor";
inline constexpr std::string_view kTheFontDesc = "TheFontDesc";
inline constexpr std::string_view kFontDesc = "FontDesc";
inline constexpr std::string_view kForegroundColor = "ForegroundColor";
inline constexpr std::string_view kInvisiblesColor = "InvisiblesColor";
inline constexpr std::string_view kSmartQuotes = "SmartQuotes";
inline constexpr std::string_view kShowInvisibles = "ShowInvisibles";
inline constexpr std::string_view kScrapMemoryPaste = "ScrapMemoryPaste";
inline constexpr std::string_view kScrapPaste = "ScrapPaste";
inline constexpr std::string_view kListItemScrapPaste = "ListItemScrapPaste";
inline constexpr std::string_view kSetText = "SetText";
inline constexpr std::string_view kScrollTo = "ScrollTo";
inline constexpr std::string_view kPasteText = "PasteText";
inline constexpr std::string_view kSetStyleSheetID = "SetStyleSheetID";
inline constexpr std::string_view kApplyElement = "ApplyElement";
inline constexpr std::string_view kTypewiseEnabled = "TypewiseEnabled";
inline constexpr std::string_view kDeleteText = "DeleteText";
inline constexpr std::string_view kInsertDualDialogue = "InsertDualDialogue";
inline constexpr std::string_view kExpandDualDialogue = "ExpandDualDialogue";
inline constexpr std::string_view kBeginEditDualDialogue = "BeginEditDualDialogue";
inline constexpr std::string_view kEndEditDualDialogue = "EndEditDualDialogue";
inline constexpr std::string_view kRedo = "Redo";
inline constexpr std::string_view kUndo = "Undo";
inline constexpr std::string_view kStartUndoRecording = "StartUndoRecording";
inline constexpr std::string_view kStopUndoRecording = "StopUndoRecording";
inline constexpr std::string_view kSelectionChanged = "SelectionChanged";
inline constexpr std::string_view kDirectSelectionChanged = "DirectSelectionChanged";
inline constexpr std::string_view kTrackChangesStateChanged = "TrackChangesStateChanged";
inline constexpr std::string_view kAcceptTrackedChanges = "AcceptTrackedChanges";
inline constexpr std::string_view kAcceptTrackedChange = "AcceptTrackedChange";
inline constexpr std::string_view kRejectTrackedChanges = "RejectTrackedChanges";
inline constexpr std::string_view kRejectTrackedChange = "RejectTrackedChange";
inline constexpr std::string_view kChooseAlt = "ChooseAlt";
inline constexpr std::string_view kAddAlt = "AddAlt";
inline constexpr std::string_view kRemoveAlt = "RemoveAlt";
inline constexpr std::string_view kNextAlt = "NextAlt";
inline constexpr std::string_view kPrevAlt = "PrevAlt";
inline constexpr std::string_view kInsertScriptNote = "InsertScriptNote";
inline constexpr std::string_view kChangeScriptNoteTitle = "ChangeScriptNoteTitle";
inline constexpr std::string_view kChangeScriptNoteBody = "ChangeScriptNoteBody";
inline constexpr std::string_view kChangeScriptNoteColor = "ChangeScriptNoteColor";
inline constexpr std::string_view kChangeScriptNoteType = "ChangeScriptNoteType";
inline constexpr std::string_view kDeleteScriptNote = "DeleteScriptNote";
inline constexpr std::string_view kLockScriptNote = "LockScriptNote";
inline constexpr std::string_view kUnlockScriptNote = "UnlockScriptNote";
inline constexpr std::string_view kInsertImage = "InsertImage";
inline constexpr std::string_view kResizeImage = "ResizeImage";
inline constexpr std::string_view kTypewisePreCharTyped = "TypewisePreCharTyped";
inline constexpr std::string_view kTypewisePostCharTyped = "TypewisePostCharTyped";
inline constexpr std::string_view kHideOutline = "Hide Outline in Script";
/// A scene omitted, or restored when it is omitted, at its heading's offset.
inline constexpr std::string_view kOmitScene = "OmitScene";

} // namespace tokens
