#include "xml/document/StFoldDualDialogue.h"

#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"

StFoldDualDialogue::StFoldDualDialogue(PWSPText& text) {
    if (!text.IsEditingDualDialogue())
        return;
    mBlocker.emplace(text);
    // No other writer's edit comes between the folding and the opening again.
    PWSPTextCommandDelegate* delegate = text.GetCommandDelegate();
    if (delegate != nullptr)
        delegate->SuspendIncomingEdits();
    mResumeIncomingEdits = PWScopedHandler([delegate] {
        if (delegate != nullptr)
            delegate->ResumeIncomingEdits();
    });
    // Folding and opening again are no edits to share, and no change of delegate for spelling to catch up with.
    mSuspendedDelegate = text.SuspendCommandDelegate();

    const PWRange selection = text.GetSelectionOffsets();
    const int block = text.EndEditDualDialogue();
    if (block == PWSPText::kNotFound)
        return;
    mReopen = PWScopedHandler([&text, block, selection] {
        const PWScopedHandler keepOpen = text.KeepDualDialogueOpen();
        text.BeginEditDualDialogue(PWRangeSpec(block));
        text.SetSelection(selection, false);
    });
}
