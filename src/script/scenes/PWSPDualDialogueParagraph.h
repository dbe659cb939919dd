#pragma once

#include "script/scenes/PWSPParagraph.h"

class PWEmbeddedDualDialogue;

/// A paragraph in a column of dual dialogue. The walk takes the left column, then the right.
class PWSPDualDialogueParagraph : public PWSPParagraph {
public:
    /// The first paragraph of the block at the offset.
    PWSPDualDialogueParagraph(int offset, PWSPText* text);

    /// The handles of one walk share the block. Whoever changes it stores it with `StoreInTextEngine`.
    [[nodiscard]] const std::shared_ptr<PWEmbeddedDualDialogue>& GetDualDialogue() const { return mBlock; }

    [[nodiscard]] Kind GetKind() const override { return Kind::DualDialogue; }
    [[nodiscard]] PWStyledText* GetScriptText() const override;
    [[nodiscard]] bool ContainsSelectionStart() const override { return false; }
    [[nodiscard]] std::unique_ptr<PWSPParagraph> CreateNext() const override;

protected:
    [[nodiscard]] int GetOffsetInText() const override { return mColumnOffset; }

private:
    std::shared_ptr<PWEmbeddedDualDialogue> mBlock;
    bool mInRightColumn = false;
    int mColumnOffset = 0;
};
