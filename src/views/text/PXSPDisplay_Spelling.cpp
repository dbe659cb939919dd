// Spelling in a script's window: the script's checker, and the words that it excuses.

#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "spelling/PWSPAutoSpellChecker.h"
#include "spelling/PWScriptSpelling.h"
#include "views/text/PXSPDisplay.h"

void PXSPDisplay::StartSpelling() {
    PWSPText* text = GetSPText();
    const std::shared_ptr<PWSPDocument> document = mDocument.lock();
    if (!text || !document)
        return;
    SetAutoSpellChecker(AcquireScriptSpellChecker(*text, document->GetSpellCheckRanges()));
}

std::unique_ptr<PWIgnoreUncapPolicy> PXSPDisplay::CreateWordPolicy() const {
    if (const PWSPText* text = GetSPText())
        return std::make_unique<PWIgnoreUncapInParentheticals>(*text);
    return PWSpellCheckedTextPane::CreateWordPolicy();
}
