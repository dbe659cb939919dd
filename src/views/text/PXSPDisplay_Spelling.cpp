// Spelling in a script's window: its marks, and the entries of a word's context menu.

#include "document/PWSPDocument.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "script/text/PWSPText.h"
#include "spelling/PWSPAutoSpellChecker.h"
#include "spelling/PWScriptSpelling.h"
#include "spelling/SpellingCommands.h"
#include "views/text/PXSPDisplay.h"

void PXSPDisplay::StartSpelling() {
    PWSPText* text = GetSPText();
    const std::shared_ptr<PWSPDocument> document = mDocument.lock();
    if (!text || !document)
        return;
    SetAutoSpellChecker(AcquireScriptSpellChecker(*text, document->GetSpellCheckRanges()));
    AddSpellingCommands();
}

std::unique_ptr<PWIgnoreUncapPolicy> PXSPDisplay::CreateWordPolicy() const {
    if (const PWSPText* text = GetSPText())
        return std::make_unique<PWIgnoreUncapInParentheticals>(*text);
    return PWSpellCheckedTextPane::CreateWordPolicy();
}

void PXSPDisplay::AddSpellingCommands() {
    using enum CommandId;
    mCommands.Bind({IgnoreWord, LearnWord, IgnoreAllWords, DeleteRepeatedWord, CapitalizeWord}, [this](CommandId id) {
        PWStyledText* text = GetStyledText();
        return text ? MakeSpellingCommand(id, *this, *text) : PWCommand();
    });
    mCommands.OnRange(kSpellingSuggestionCommands, [this](int index) {
        if (PWStyledText* text = GetStyledText())
            MakeSpellingCommand(kSpellingSuggestionCommands.At(index), *this, *text).Execute();
    });
    mCommands.OnRange(kThesaurusSuggestionCommands, [this](int index) {
        if (PWStyledText* text = GetStyledText())
            MakeThesaurusCommand(kThesaurusSuggestionCommands.At(index), *text).Execute();
    });
}

void PXSPDisplay::AddSpellingItems(PWContextMenuItems& items) {
    PWStyledText* text = GetStyledText();
    if (!text || !PWSpellCheckEngine::IsEngineAvailable())
        return;
    PWContextMenuItems spelling = GetSpellingMenuItems(*text);
    if (PWSpellCheckEngine::IsThesaurusAvailable()) {
        for (auto& synonym : GetThesaurusMenuItems(*text))
            spelling.push_back(std::move(synonym));
    }
    if (spelling.empty())
        return;
    // The list opens with a separator, which moves to the end to divide it from the window's own entries.
    std::rotate(spelling.begin(), spelling.begin() + 1, spelling.end());
    items.insert(items.begin(), spelling.begin(), spelling.end());
}
