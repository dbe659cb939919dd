#include "script/typewise/PWCharacterTypewiseSession.h"

#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/elements/PWCharacterElement.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/text/PWTextKeyEvent.h"
#include "script/typewise/PWTypewiseMgr.h"

#include <algorithm>

void PWCharacterTypewiseSession::Reset() {
    SetGuess({});
    PWTypewiseSession::Reset();
}

void PWCharacterTypewiseSession::SetText(PWSPText& text) {
    PWTypewiseSession::SetText(text);
    if (!FindCharacterData(text))
        mCharacterData.emplace(text);
}

PWCharacterDataMgr* PWCharacterTypewiseSession::FindCharacterData(const PWSPText& text) {
    return mCharacterData && mCharacterData->GetText() == &text ? &*mCharacterData : nullptr;
}

PWCharacterElement PWCharacterTypewiseSession::Parse() const {
    return PWCharacterElement(GetWideParagraphText());
}

std::unique_ptr<PWTextElement> PWCharacterTypewiseSession::CreateElementParser() const {
    return std::make_unique<PWCharacterElement>(Parse());
}

TextPart PWCharacterTypewiseSession::ComputePart() const {
    if (IsParagraphEmpty())
        return GetText()->GetData().characters.empty() ? TextPart::Extension : TextPart::Name;
    return Parse().PartAt(GetCaretInParagraph());
}

std::string PWCharacterTypewiseSession::GetPartText() const {
    return part == TextPart::Extension ? Parse().GetExtensionPart() : Parse().GetNamePart();
}

std::vector<std::string> PWCharacterTypewiseSession::GetListForPart(TextPart wanted) const {
    return GetText()->GetData().GetNames(wanted == TextPart::Name ? TypewiseKind::Characters
                                                                  : TypewiseKind::Extensions);
}

void PWCharacterTypewiseSession::SortForDisplay(std::vector<std::string>& names) {
    if (part != TextPart::Name || !GetManager().sortCharactersByDialogues) {
        PWTypewiseSession::SortForDisplay(names);
        return;
    }
    // Those who are not ranked yet join the end of the ranking alphabetically.
    std::ranges::sort(names);
    for (const std::string& name : names)
        mCharacterData->AddName(name);
    const auto& ranking = mCharacterData->GetRanking();
    std::ranges::stable_sort(names, {}, [&](const std::string& name) {
        return std::ranges::find(ranking, PWStringUtils::Uppercased(name), &PWCharacterDataMgr::Speaker::name);
    });
}

bool PWCharacterTypewiseSession::HandleSpecialKey(const PWTextKeyEvent& event) {
    // Over a selection, the parenthesis is typed like any other character.
    if (event.GetKey().GetText() != "(" || !GetText()->GetSelectionOffsets().IsEmpty())
        return false;
    MoveCaretBeforeContinued();
    if (!GetManager().IsEnabledFor(event) || !IsCaretAtOpenEnd())
        return false;
    OpenParenthesis();
    part = TextPart::Extension;
    prefix = GetPartText();
    if (!GetManager().ShowListForPrefix(prefix))
        GetManager().CloseWindow();
    return true;
}

void PWCharacterTypewiseSession::MoveCaretBeforeContinued() {
    const PWMoreContinued* marks = GetText()->GetMoreContinued();
    std::u16string mark = PWStringUtils::GetWStringFromUTF8(marks ? marks->GetDialogueTopText() : "");
    std::u16string cue = GetWideParagraphText();
    PWStringUtils::MakeStraightQuotes(mark);
    PWStringUtils::MakeStraightQuotes(cue);
    const std::size_t place = mark.empty() ? cue.size() : std::min(cue.find(mark), cue.size());
    PutCaret(GetParagraphRange().start + static_cast<int>(place));
}

void PWCharacterTypewiseSession::OpenParenthesis() {
    if (!Parse().GetExtensionPart().empty())
        return;
    const std::string cue = GetParagraphText();
    const bool needsSpace = !cue.empty() && !cue.ends_with(' ') && !cue.ends_with('\t');
    GetText()->TypeText(needsSpace ? " (" : "(");
}

bool PWCharacterTypewiseSession::HandleTab(const PWTextKeyEvent& /*event*/) {
    if (AcceptGuess())
        return true;
    if (!GetManager().tabToCharacterExtension || IsParagraphEmpty() || ComputePart() != TextPart::Name ||
        !IsCaretAtOpenEnd())
        return false;
    GetManager().InsertCompletion(" (");
    GetManager().UpdateSession(true);
    return true;
}

std::string PWCharacterTypewiseSession::FindSpeakerBeforeLast() const {
    const PWScript* script = GetText()->GetScript();
    if (!script)
        return {};
    const auto findBefore = [script](int offset) {
        const auto cue = script->FindPreviousCharacter(PWTextPosition(std::max(offset - 1, 0)));
        return cue.offset > 0 && !cue.headingSeen ? std::optional(cue) : std::nullopt;
    };
    const auto last = findBefore(GetParagraphRange().start);
    const auto beforeLast = last ? findBefore(last->offset) : std::nullopt;
    return beforeLast && PWTypewiseMgr::IsKnownCharacter(*GetText(), beforeLast->name) ? beforeLast->name : "";
}

void PWCharacterTypewiseSession::StartGuess() {
    SetGuess(GetManager().guessCharacters ? FindSpeakerBeforeLast() : "");
}

void PWCharacterTypewiseSession::SetGuess(std::string guess) {
    if (guess != mGuess)
        Redraw();
    mGuess = std::move(guess);
}

std::string PWCharacterTypewiseSession::GetGuess() const {
    return IsParagraphEmpty() ? mGuess : "";
}

bool PWCharacterTypewiseSession::AcceptGuess() {
    const std::string guess = GetGuess();
    if (guess.empty())
        return false;
    SetGuess({});
    consumed = true;
    GetText()->TypeText(guess);
    return true;
}
