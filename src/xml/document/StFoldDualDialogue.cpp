#include "xml/document/StFoldDualDialogue.h"

#include "script/text/PWSPText.h"

StFoldDualDialogue::StFoldDualDialogue(PWSPText& text) {
    if (!text.IsEditingDualDialogue())
        return;
    mBlocker.emplace(text);
    mReattachDelegate =
        PWScopedHandler([&text, delegate = text.GetCommandDelegate()] { text.SetCommandDelegate(delegate); });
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
