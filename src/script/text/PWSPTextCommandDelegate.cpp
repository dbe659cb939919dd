#include "script/text/PWSPTextCommandDelegate.h"

#include "core/PWScopedHandler.h"
#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/text/ScriptTextNotifications.h"
#include "script/text/ScriptTokens.h"
#include "text/input/PWEngineMouseListener.h"

#include <algorithm>
#include <array>

namespace {

using namespace tokens;

constexpr std::array kSharedOperations{kChangePanelType, kCharTyped, kTypeText, kParagraphDesc, kBackgroundColor, kTheFontDesc, kFontDesc, kForegroundColor, kInvisiblesColor, kSmartQuotes, kShowInvisibles, kScrapMemoryPaste, kScrapPaste, kListItemScrapPaste, kSetText, kScrollTo, kPasteText, kSetStyleSheetID, kApplyElement, kTypewiseEnabled, kDeleteText, kInsertDualDialogue, kExpandDualDialogue, kBeginEditDualDialogue, kEndEditDualDialogue, kRedo, kUndo, kStartUndoRecording, kStopUndoRecording, kSelectionChanged, kDirectSelectionChanged, kTrackChangesStateChanged, kAcceptTrackedChanges, kAcceptTrackedChange, kRejectTrackedChanges, kRejectTrackedChange, kChooseAlt, kAddAlt, kRemoveAlt, kNextAlt, kPrevAlt, kInsertScriptNote, kChangeScriptNoteTitle, kChangeScriptNoteBody, kChangeScriptNoteColor, kChangeScriptNoteType, kDeleteScriptNote, kLockScriptNote, kUnlockScriptNote, kInsertImage, kResizeImage, kHideOutline, kOmitScene};

constexpr PWTicks kScrollDelay = 250;
constexpr PWColor kMarkerColor = PWColor::Gray(26102);

/// A setting that each paint of the caret reads: kept from the first reading, and kept up to date by saving it, so
/// that a blink does not look at the settings file.
std::string GetTypewriterSetting(std::string_view key, const char* fallback) {
    return PWPreference().GetCached(key, std::string(fallback));
}

/// "type" marks the caret's line, "select" follows the selection, and "all" does both.
bool IsTypewriterDoing(std::string_view what) {
    const std::string mode = GetTypewriterSetting("typewriter.scroll", "disabled");
    return mode == what || mode == "all";
}

} // namespace

bool PWSPTextCommandDelegate::RegisterToken(PWSPText& text, Token& token) {
    Token* const outer = mCurrentToken;
    if (!outer || !outer->GetFlag())
        mCurrentToken = &token;
    const PWScopedHandler asking([&] { mRegisteringToken = &token; }, [&] { mRegisteringToken = nullptr; });
    if (ShouldPerform(text))
        return true;
    mCurrentToken = nullptr;
    return false;
}

void PWSPTextCommandDelegate::UnregisterToken(PWSPText&, Token& token) {
    if (mCurrentToken == &token)
        mCurrentToken = nullptr;
}

bool PWSPTextCommandDelegate::IsSharedOperation(std::string_view name) {
    return std::ranges::find(kSharedOperations, name) != kSharedOperations.end();
}

bool PWSPTextCommandDelegate::AllowsReplaceAt(PWSPText& text, int offset) {
    return !text.IsTrackedDeletedDualDialogueAt(offset);
}

void PWSPTextCommandDelegate::TextChanged(PWSPText&, int offset, int delta) {
    for (PWRange* selection : {&mTrackedSelection1, &mTrackedSelection2})
        *selection = AdjustSelectionForEdit(*selection, offset, delta);
}

PWRange PWSPTextCommandDelegate::AdjustSelectionForEdit(PWRange selection, int offset, int delta) {
    if (selection.IsNull())
        return selection;
    if (delta < 0) {
        for (int* edge : {&selection.start, &selection.end})
            *edge -= std::clamp(*edge - offset, 0, -delta);
    } else if (offset <= selection.start) {
        selection.start += delta;
        selection.end += delta;
    } else if (offset < selection.end) {
        selection.end += delta;
    }
    return selection;
}

bool PWSPTextCommandDelegate::IsSelectionInRange(const PWSPText& text, const PWRange& range,
                                                 const std::optional<PWRange>& given) const {
    PWRange selection = given.value_or(text.GetSelectionOffsets());
    if (selection.IsEmpty()) {
        if ((mEdge == DualDialogueEdge::End && selection.start == range.end) ||
            (mEdge == DualDialogueEdge::Start && selection.start == range.start))
            return false;
    } else if (const char16_t next = text.GetCharAt(range.end);
               selection.end == range.end + 1 && (next == u'\r' || next == u'\n')) {
        --selection.end;
    }
    return range.start <= selection.start && selection.end <= range.end;
}

void PWSPTextCommandDelegate::LineDrawn(PWSPText& text, const PWRange& line, const PWRect& box) {
    const PWRange selection = text.GetSelectionOffsets();
    const bool holdsStart = line.Contains(selection.start) || (selection.start == line.end && line.end == text.GetLength());
    if (holdsStart && !text.IsDrawingToForeignDevice())
        mCurrentLineBox = selection.end <= line.end ? box : PWRect();
}

void PWSPTextCommandDelegate::DrawOverlay(PWSPText& text, PWGraphics& graphics, const PWRect& page) {
    if (mCurrentLineBox.IsEmpty() || text.IsRenderingOutput() || text.IsDrawingToForeignDevice() ||
        !IsTypewriterDoing("type"))
        return;
    const PWRect marker(page.x, mCurrentLineBox.y, page.GetRight(), mCurrentLineBox.GetBottom());
    const PWPenSpec pen(kMarkerColor);
    const std::string view = GetTypewriterSetting("typewriter.view", "line");
    if (view == "rect")
        graphics.FrameAndFillRect(marker, pen, PWFillSpec::None());
    else if (view == "line")
        graphics.DrawLine({marker.x, marker.GetBottom()}, {marker.GetRight(), marker.GetBottom()}, pen);
}

bool PWSPTextCommandDelegate::IsSelectionScrollOn() {
    return IsTypewriterDoing("select");
}

void PWSPTextCommandDelegate::SelectionChanged(PWSPText& text) {
    if (!text.IsActive() || (text.GetScript() && !text.GetScript()->IsLoaded()))
        return;
    // The marker spans the page, which is more than a moving caret has repainted.
    if (IsTypewriterDoing("type"))
        text.Redraw();
    if (IsSelectionScrollOn()) {
        mTextToScroll = std::static_pointer_cast<PWSPText>(text.weak_from_this().lock());
        // Once the writer has left everything alone for a moment; each change starts the wait again.
        SetEntry(this, PWClock::Now() + kScrollDelay, 0, kScrollDelay);
    }
}

void PWSPTextCommandDelegate::HandleTime() {
    if (const std::shared_ptr<PWSPText> text = std::exchange(mTextToScroll, {}).lock()) {
        // Until the button is next released, reaching for the mouse calls off a scroll that is still waiting.
        if (PWEngineMouseListener* mouse = text->GetEngineMouseListener()) {
            mouse->SetMouseMoveHandler([alive = std::weak_ptr<PWSPTextCommandDelegate*>(mAlive)] {
                if (const auto self = alive.lock())
                    Unschedule(*self);
            });
        }
        text->ScrollRangeIntoView(RevealMode::Typewriter, PWSelectionRangeSpec());
        text->Post(notifications::kInvalidateDisplay);
    }
}
