#include "document/PWRTDocument.h"

#include "document/PWThemedText.h"
#include "script/ScriptNotifications.h"

PWRTDocument::PWRTDocument(PWPlatformDocument* platform) : PWRTDocument(platform, std::make_shared<PWThemedText>()) {}

PWRTDocument::PWRTDocument(PWPlatformDocument* platform, std::shared_ptr<PWMultiPageText> text)
    : PWEngineDocument(platform), mText(std::move(text)), mBorrowed(mText->GetTextListener() != nullptr) {
    if (auto* lender = dynamic_cast<PWEngineDocument*>(mText->GetTextListener()))
        mLender = std::static_pointer_cast<PWEngineDocument>(lender->weak_from_this().lock());
    RecordEditsOf(*mText, this);
    if (!mBorrowed)
        AdoptText(*mText);
    else
        ObserveChange(notifications::kTextChanged, *mText);
}

PWRTDocument::~PWRTDocument() {
    MarkClosing();
    Clear();
    if (!mBorrowed) {
        ReleaseText(*mText);
        return;
    }
    RecordEditsOf(*mText, nullptr);
    mText->SetTextListener(mLender.lock().get());
}

void PWRTDocument::NoteChange() {
    PWEngineDocument::NoteChange();
    if (const auto lender = mLender.lock(); lender && HasUnsavedChanges())
        lender->SetModified(true);
}
