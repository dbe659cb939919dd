#include "text/input/PWTrackedKeyHook.h"

#include "text/PWStyledText.h"
#include "text/processors/PWTextProcessorList.h"
#include "textengine/selection/Keys.h"

namespace {

/// Strikes out the selection or the character beside the caret, and leaves the caret on the far side of it.
void StrikeByKey(PWStyledText& text, bool backward, int writer) {
    const PWRange selection = text.GetSelectionOffsets();
    const WalkDirection direction = backward ? WalkDirection::Backward : WalkDirection::Forward;
    const PWRange range = selection.IsEmpty() ? text.GetAdjacentCharacterRange(selection.start, direction)
                                              : text.AdjustDeleteRange(selection);
    if (range.IsEmpty())
        return;
    const int removed = text.RecordChange(range, writer, backward);
    const int caret = backward ? range.start : range.end - removed;
    text.SetSelection(PWRangeSpec(caret), !text.IsUpdateSuspended());
    PWTextProcessorList::GetInstance().TextEdited(text, caret, 0);
    text.GetSpellCheckData().ForgetRangeAt(caret);
}

/// Strikes out the selection, and puts the caret where what replaces it is to go.
void StrikeSelection(PWStyledText& text, int writer) {
    const PWRange range = text.WithoutFinalMark(text.GetSelectionOffsets());
    const int removed = text.RecordChange(range, writer, false);
    text.SetSelection(PWRangeSpec(range.end - removed), false);
}

} // namespace

bool PWTrackedKeyHook(textengine::TextRecord& engineText, char16_t key, int writer) {
    PWStyledText* text = PWStyledText::FromEngine(engineText);
    if (!text || !text->IsTrackingChanges())
        return true;
    if (writer < 1)
        writer = text->GetWriterNumber();

    if (key == textengine::chars::kBackspace || key == textengine::chars::kForwardDelete) {
        StrikeByKey(*text, key == textengine::chars::kBackspace, writer);
        return false;
    }
    if (!textengine::IsControlKey(key) && !text->GetSelectionOffsets().IsEmpty())
        StrikeSelection(*text, writer);
    return true;
}
