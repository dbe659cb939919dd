#pragma once

class PWSPText;

/// While it lives, the dual dialogue of two texts lies open as ordinary paragraphs, so that they can be compared
/// paragraph by paragraph. Folding it back never throws.
class PWDualDialogueExpansion {
public:
    PWDualDialogueExpansion(PWSPText* first, PWSPText* second);
    PWDualDialogueExpansion(const PWDualDialogueExpansion&) = delete;
    PWDualDialogueExpansion& operator=(const PWDualDialogueExpansion&) = delete;
    ~PWDualDialogueExpansion();

private:
    PWSPText* mFirst;
    PWSPText* mSecond;
};
