#include "script/macros/PWMacroPlayer.h"

#include "core/input/PWKeyEvent.h"
#include "core/strings/PWStringUtils.h"
#include "core/strings/PWWordScanner.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

namespace {

bool IsWordBreak(char16_t character) {
    return PWWordScanner::IsSeparator(character, true);
}

} // namespace

bool PWMacroPlayer::HandleTypedCharacter(char16_t character) {
    mText.CancelMacroPreview();
    mParser.Rebuild(mText.GetData().macros);

    const int caret = mText.GetSelectionOffsets().start;
    const PWMacroObject* macro = FindAliasEndingAt(character, caret);
    if (!macro) {
        TryWordAlias(character, caret);
        return false;
    }
    if (!CanActivateHere(*macro, caret) ||
        (macro->HasFlag(PWMacroWordOnly) && !CompletesWholeWord(*macro, character, caret)))
        return false;
    return Apply(*macro, caret, {&character, 1});
}

bool PWMacroPlayer::HandleShortcut(const PWKeyEvent& event) {
    if (!event.GetKey().IsFunctionKey() && !event.IsControlDown() && !event.IsAltDown())
        return false;
    for (const PWMacroObject& macro : mText.GetData().macros) {
        if (macro.MatchesShortcut(event.GetKey(), event.IsShiftDown(), event.IsControlDown(), event.IsAltDown())) {
            mText.InsertMacro(macro);
            return true;
        }
    }
    return false;
}

const PWMacroObject* PWMacroPlayer::FindAliasEndingAt(char16_t character, int caret) const {
    std::u16string candidate(1, character);
    for (int start = caret;; candidate.insert(0, 1, mText.GetCharacterAt(--start))) {
        const PWMacroParser::Result result = mParser.Match(candidate);
        if (result.macro || !result.canGrow || start == 0)
            return result.macro;
    }
}

bool PWMacroPlayer::CompletesWholeWord(const PWMacroObject& macro, char16_t character, int caret) const {
    return caret > 0 && IsWordBreak(mText.GetCharacterAt(caret)) &&
           macro.AliasEquals(PWStringUtils::GetUTF8FromWideChars(GetWordBefore(caret) + character));
}

void PWMacroPlayer::TryWordAlias(char16_t character, int caret) {
    const std::vector<PWMacroObject>& macros = mText.GetData().macros;
    if (macros.empty() || !IsWordBreak(character))
        return;
    const std::string word = PWStringUtils::GetUTF8FromWideChars(GetWordBefore(caret));
    const auto found = std::ranges::find_if(
        macros, [&](const PWMacroObject& macro) { return macro.AliasEquals(word) && CanActivateHere(macro, caret); });
    if (found != macros.end())
        Apply(*found, caret, {});
}

std::u16string PWMacroPlayer::GetWordBefore(int caret) const {
    const auto isInWord = [](char16_t character) {
        return character != u'\r' && !PWWordScanner::IsSeparator(character);
    };
    int start = caret;
    while (start > 0 && caret - start < PWWordScanner::kMaxWordLength && isInWord(mText.GetCharacterAt(start - 1)))
        --start;
    return mText.GetWideText(PWRange(start, caret));
}

bool PWMacroPlayer::CanActivateHere(const PWMacroObject& macro, int caret) const {
    return macro.IsActiveIn(mText.GetElement(caret).GetName());
}

bool PWMacroPlayer::Apply(const PWMacroObject& macro, int caret, std::u16string_view typed) {
    if (macro.GetText().empty())
        return false;
    const int end = caret + static_cast<int>(typed.size());
    const int start = std::max(end - PWStringUtils::GetUTF16Length(macro.GetAlias()), 0);
    if (macro.HasFlag(PWMacroConfirm)) {
        mText.ShowMacroPreview(macro, {start, end});
        return false;
    }

    const PWRange inText(start, caret);
    const std::string alias = PWStringUtils::GetUTF8FromWideChars(mText.GetWideText(inText).append(typed));
    if (!inText.IsEmpty()) {
        const PWUndoRecorder step(mText, UndoKind::Clear);
        mText.DeleteText(inText);
    }
    // The key that completed the alias has its own step open, which may be the typing before it: the macro is a step
    // of its own however it was typed, so that Undo takes back the macro alone.
    if (PWUndoMgr* history = mText.GetUndoMgr())
        history->CloseOpenStep(&mText);
    mText.InsertMacro(macro, alias);
    return true;
}
