#include "spelling/PWAutoSpellCheckerProvider.h"

#include "spelling/PWAutoSpellChecker.h"
#include "spelling/PWSPTextSpellMgr.h"
#include "text/PWStyledText.h"

PWAutoSpellCheckerProvider::~PWAutoSpellCheckerProvider() {
    if (mManager)
        mManager->SetDocData(nullptr);
}

void PWAutoSpellCheckerProvider::InitForText(const std::shared_ptr<PWStyledText>& text) {
    mServedText = text;
    mManager = std::make_shared<PWSPTextSpellMgr>(text.get(), std::make_unique<PWIgnoreUncapPolicy>());
    mManager->SetDocData(text ? &text->GetSpellCheckData() : nullptr);
    mChecker = std::make_shared<PWAutoSpellChecker>(nullptr, mManager);
}

std::shared_ptr<PWAutoSpellChecker> PWAutoSpellCheckerProvider::Attach(const std::shared_ptr<PWStyledText>& text) {
    // A board's provider serves whichever card takes the keys, and is readied by the first.
    if (!mManager && text)
        InitForText(text);
    if (mManager) {
        mManager->SetText(text.get());
        mManager->SetDocData(text ? &text->GetSpellCheckData() : nullptr);
    }
    mServedText = text;
    if (mChecker && text)
        mChecker->SetText(text.get());
    return mChecker;
}
