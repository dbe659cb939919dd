// Spelling in a script's window: its marks, and the entries of a word's context menu.

#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "spelling/PWSPAutoSpellChecker.h"
#include "spelling/PWScriptSpelling.h"
#include "views/text/PXSPDisplay.h"
#include "views/text/TextPaneSpelling.h"

#include <algorithm>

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
    text_spelling::BindWordCommands(mCommands, *this, [this] { return GetStyledText(); });
}

void PXSPDisplay::AddSpellingItems(PWContextMenuItems& items) {
    PWStyledText* text = GetStyledText();
    if (!text)
        return;
    PWContextMenuItems spelling = text_spelling::GetWordMenuItems(*this, *text);
    if (spelling.empty())
        return;
    // The list opens with a separator, which moves to the end to divide it from the window's own entries.
    std::rotate(spelling.begin(), spelling.begin() + 1, spelling.end());
    items.insert(items.begin(), spelling.begin(), spelling.end());
}
