#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWUserLiason.h"
#include "script/elements/PWElementList.h"
#include "script/macros/PWMacroObject.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/undo/PWUndoRecorder.h"

using namespace pw::textinterface::range;
using PWStringUtils::Lowercased;
using PWStringUtils::Uppercased;

namespace {

/// The text with the capitals of the alias that was typed for it: all of them, or the first.
std::string MatchCapitals(const std::string& text, std::string_view alias) {
    const std::u16string typed = PWStringUtils::GetWStringFromUTF8(alias);
    if (alias == Lowercased(alias) || text.empty())
        return text;
    if (alias == Uppercased(alias))
        return Uppercased(text);
    if (!PWStringUtils::IsUpperCaseChar(typed.front()) || text != Lowercased(text))
        return text;
    std::u16string capitalised = PWStringUtils::GetWStringFromUTF8(text);
    capitalised.front() = PWStringUtils::ToUpperChar(capitalised.front());
    return PWStringUtils::GetUTF8FromWideChars(capitalised);
}

} // namespace

struct PWSPText::PendingMacro {
    PWMacroObject macro;
    PWRange alias;
};

void PWSPText::InsertMacro(const PWMacroObject& macro, std::string_view alias) {
    const PWElementList* elements = GetElementList();
    if (macro.GetText().empty() || !elements)
        return;
    const PWUndoRecorder step(*this, undokinds::kMacro);
    const PWTextUpdateBlocker blocker(*this);

    const PWElement* element = elements->FindElementByName(macro.GetElement());
    if (element && element != FindElement(SELECTION_START)) {
        if (IsParagraphBlank())
            ApplyElement(*element, SELECTION);
        else
            OpenNextParagraph(*element);
    }

    std::string text = macro.GetText();
    // A Parenthetical brings its own parentheses, so a text that has them too would end up with two pairs.
    if (IsCaretInBareParentheses() && text.size() >= 2 && text.starts_with('(') && text.ends_with(')'))
        text = text.substr(1, text.size() - 2);
    if (text.empty())
        return;
    const bool inCapitals = GetFontDesc(SELECTION).HasStyle(PWStyleBits::AllCaps);
    if (macro.HasFlag(PWMacroSmartReplace)) {
        if (text.front() == ' ' && GetCharacterBefore(GetSelectionOffsets().start) == u' ')
            text.erase(0, 1);
        text = inCapitals ? Uppercased(text) : MatchCapitals(text, alias);
    }
    TypeText(text);
    if (inCapitals && text != Uppercased(text)) {
        const int end = GetSelectionOffsets().end;
        SetFontDesc(PWFontDesc::StyleOff(PWStyleBits::AllCaps), {end - PWStringUtils::GetUTF16Length(text), end});
        SetFontDesc(PWFontDesc::StyleOn(PWStyleBits::AllCaps), SELECTION);
    }

    if (const PWElement* next = elements->FindElementByName(macro.GetTransition()))
        OpenNextParagraph(*next);
}

void PWSPText::ShowMacroPreview(const PWMacroObject& macro, const PWRange& alias) {
    mPendingMacro = std::make_shared<PendingMacro>(PendingMacro{macro, alias});
    const PWRect caret = GetCaretViewRect(SELECTION_START);
    PWUserLiason::GetInstance()->ShowTip(macro.GetText(), ConvertToSurfacePoint({caret.x, caret.GetBottom()}));
}

void PWSPText::CancelMacroPreview() {
    if (std::exchange(mPendingMacro, nullptr))
        PWUserLiason::GetInstance()->HideTip();
}

void PWSPText::PlayPendingMacro() {
    const std::shared_ptr<const PendingMacro> pending = mPendingMacro;
    CancelMacroPreview();
    const PWUndoRecorder step(*this, undokinds::kMacro);
    DeleteText(pending->alias);
    SetSelection(PWRangeSpec(pending->alias.start), false);
    InsertMacro(pending->macro);
}
