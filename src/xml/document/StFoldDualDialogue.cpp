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
    mReattachDelegate = PWScopedHandler([&text, delegate] {
        text.SetCommandDelegate(delegate);
        if (delegate != nullptr)
            delegate->ResumeIncomingEdits();
    });
    text.SetCommandDelegate(nullptr);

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
