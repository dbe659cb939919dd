#include "dialogs/reformat/PWReformatDialog.h"

#include "core/strings/PWStringUtils.h"
#include "editing/script/PWChangeCurrentElementCommand.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "tables/keys/WindowStrings.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

/// Later elements are chosen from the list.
constexpr int kElementsWithKeys = 12;

} // namespace

PWSPText& PWReformatDialog::GetText() const {
    return *GetScript()->GetText();
}

PWRange PWReformatDialog::GetCurrentRange() const {
    return GetText().GetParagraphRange(std::min(mStart, GetText().GetLength()));
}

void PWReformatDialog::GoToParagraphAt(int position) {
    mStart = std::max(position, 0);
    const PWRange paragraph = GetCurrentRange();
    mStart = paragraph.start;
    GetText().SetEngineSelection(paragraph);
    GetText().ScrollRangeIntoView(RevealMode::WithMargin, paragraph);
    DidShowCurrent();
}

void PWReformatDialog::Next() {
    const PWRange paragraph = GetCurrentRange();
    if (GetParagraphWords(GetText(), paragraph.start).end < paragraph.end)
        return GoToParagraphAt(paragraph.end);
    PWDialogFactory::Message(strings::kReformatReachedEnd.GetString());
    GoToParagraphAt(0);
}

void PWReformatDialog::Previous() {
    GoToParagraphAt(GetCurrentRange().start - 1);
}

void PWReformatDialog::DeleteParagraph() {
    const PWRange paragraph = GetCurrentRange();
    int removed = 0;
    {
        // Backspace deletes here too, and the step is named as the key's.
        const PWUndoRecorder step(GetText(), UndoKind::Backspace);
        removed = GetText().DeleteText(paragraph);
    }
    // While changes are tracked, the paragraph stays, struck out.
    GoToParagraphAt(paragraph.end - removed);
}

void PWReformatDialog::ApplyElement(int index) {
    GetText().SetSelection(PWRangeSpec(GetCurrentRange().start));
    PWChangeCurrentElementCommand(*GetScript(), index).Execute();
    GoToParagraphAt(mStart);
}

void PWReformatDialog::ApplyElementAndNext(int index) {
    ApplyElement(index);
    Next();
}

bool PWReformatDialog::FilterKey(std::string_view character) {
    const std::string key = PWStringUtils::Uppercased(character);
    if (key == "N" || key == "(") {
        Next();
    } else if (key == "P" || key == "&") {
        Previous();
    } else if (key == "\b" || key == ".") {
        DeleteParagraph();
    } else {
        const PWElementList& elements = GetScript()->GetElementList();
        const auto last = std::next(elements.begin(), std::min(elements.GetCount(), kElementsWithKeys));
        const auto found = std::find_if(elements.begin(), last, [&](const PWElement& element) {
            return !key.empty() && PWStringUtils::Uppercased(element.GetWinShortcut()).starts_with(key);
        });
        if (found == last)
            return false;
        ApplyElementAndNext(static_cast<int>(std::distance(elements.begin(), found)));
    }
    return true;
}

std::string PWReformatDialog::GetElementLabel(const PWElement& element) {
    return element.GetWinShortcut() + ' ' + element.GetDisplayName();
}
