#include "dialogs/find/PWEditBookmarksDialog.h"

#include "panes/text/PWTextDisplay.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoRecorder.h"

PWEditBookmarksDialog::PWEditBookmarksDialog(PWTextDisplay& display)
    : mDisplay(display), mText(dynamic_cast<PWSPText*>(display.GetStyledText())) {
    // Going to a bookmark would fold the open block, and move those after it.
    if (mText)
        mText->EndEditDualDialogue();
    mFinder.Collect(ParDataKind::Bookmark, mText);
}

int PWEditBookmarksDialog::GetCount() {
    return static_cast<int>(mFinder.GetItems().size());
}

std::string PWEditBookmarksDialog::GetName(int index) {
    return Has(index) ? mFinder.GetItem(index).GetName() : std::string();
}

void PWEditBookmarksDialog::Rename(const std::string& name, int index) {
    if (!Has(index))
        return;
    mFinder.GetItems()[index].SetName(name);
    mChanged = true;
}

void PWEditBookmarksDialog::Remove(int index) {
    if (!Has(index))
        return;
    mFinder.GetItems().erase(mFinder.GetItems().begin() + index);
    mChanged = true;
}

void PWEditBookmarksDialog::GoTo(int index) {
    if (!Has(index))
        return;
    PWParDataFinder::GoTo(mFinder.GetItem(index), *mText);
    mDisplay.RefreshAll();
}

void PWEditBookmarksDialog::Apply() {
    if (!mChanged || mText->IsSuspended())
        return;
    const PWUndoRecorder step(*mText, UndoKind::TextChange);
    mFinder.Apply(*mText);
    if (const PWScript* script = mText->GetScript())
        script->MarkDocumentModified();
    mDisplay.Invalidate();
}
