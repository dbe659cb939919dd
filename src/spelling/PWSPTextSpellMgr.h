#pragma once

#include "spelling/PWStyledTextSpellMgr.h"

class PWSPText;

/// The spelling of a script's text. In the spelling window's walk it looks inside each block of dual dialogue: a
/// block whose columns are correct is passed over, one with a fault is unfolded so that the walk goes on inside it,
/// and it is folded again once the walk leaves it.
class PWSPTextSpellMgr : public PWStyledTextSpellMgr {
public:
    using PWStyledTextSpellMgr::PWStyledTextSpellMgr;

    int CheckSentenceAt(int offset, int end, SpellCheckMode mode, std::vector<PWSpellResult>& findings) override;

private:
    /// Whether either column of the block at the offset has a finding.
    [[nodiscard]] bool ColumnsHaveFindings(PWSPText& text, int offset, SpellCheckMode mode);
};

/// Checks the columns of a block of dual dialogue with the ignore-all words of the script around them.
/// The visitor gets each column and its findings.
void CheckDualDialogueColumns(PWSPText& text, int offset, SpellCheckMode mode,
                              const std::function<bool(PWStyledText& column, std::vector<PWSpellResult>)>& visitor);
