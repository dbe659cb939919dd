#include "spelling/PWSPTextSpellMgr.h"

#include "core/ranges/RangeSpecs.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWSpellCheckDocData.h"

namespace {

/// A folded block's columns begin this far into it, past the two characters of the object.
constexpr int kFirstColumnOffset = 3;

} // namespace

void CheckDualDialogueColumns(PWSPText& text, int offset, SpellCheckMode mode,
                              const std::function<bool(PWStyledText& column, std::vector<PWSpellResult>)>& visitor) {
    const PWEmbeddedRef block = text.MakeEmbeddedRef(offset);
    if (block.GetKind() != EmbedKind::DualDialogue)
        return;
    const std::set<std::string>& outerWords = text.GetSpellCheckData().ignoreAllWords;
    text.VisitEmbeddedColumns(block, [&](PWStyledText& column, int) {
        PWStyledTextSpellMgr manager(&column, std::make_unique<PWIgnoreUncapPolicy>());
        manager.RegisterIgnoredWords(outerWords);
        for (const PWRange& range : column.GetSpellCheckData().ignoredRanges)
            manager.AddIgnoredRange(range);
        return visitor(column, manager.CheckRange(PWDocumentRangeSpec(), mode)) ? PWVisitorStatus::Stop
                                                                                : PWVisitorStatus::Continue;
    });
}

bool PWSPTextSpellMgr::ColumnsHaveFindings(PWSPText& text, int offset, SpellCheckMode mode) {
    bool found = false;
    CheckDualDialogueColumns(text, offset, mode, [&](PWStyledText&, std::vector<PWSpellResult> findings) {
        found = !findings.empty();
        return found;
    });
    return found;
}

int PWSPTextSpellMgr::CheckSentenceAt(int offset, int end, SpellCheckMode mode, std::vector<PWSpellResult>& findings) {
    auto* text = dynamic_cast<PWSPText*>(GetText());
    if (mode != SpellCheckMode::Walk || !text)
        return PWStyledTextSpellMgr::CheckSentenceAt(offset, end, mode, findings);

    const int caret = text->GetSelectionOffsets().start;
    const PWRange open = text->GetDualDialogueEditState().range;
    if (text->GetDualDialogueEditState().IsOpen() && open.start <= caret && caret <= open.end) {
        if (offset != open.end && open.start <= offset && offset <= open.end)
            return PWStyledTextSpellMgr::CheckSentenceAt(offset, end, mode, findings);
        // The walk has left the open block: it goes on after it, or at the first fault found before it.
        int resume = 0;
        if (findings.empty()) {
            text->SetSelection(PWRangeSpec(offset + 1));
            text->EndEditDualDialogue();
            resume = open.start + kFirstColumnOffset;
        } else {
            resume = findings.front().findingRange.start;
        }
        findings = {{SpellFinding::ContinueWalk, {resume, resume}}};
        return -1;
    }

    if (text->IsDualDialogueAt(offset) && text->MayExpandDualDialogueAt(offset) &&
        ColumnsHaveFindings(*text, offset, mode)) {
        text->BeginEditDualDialogue(PWRangeSpec(offset));
        findings = {{SpellFinding::ContinueWalk, {offset, offset}}};
        return -1;
    }
    return PWStyledTextSpellMgr::CheckSentenceAt(offset, end, mode, findings);
}
