#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/text/PWSPTextData.h"
#include "script/text/PWTextKeyEvent.h"
#include "script/text/PWTextMouseEvent.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/ScriptTextNotifications.h"
#include "script/text/ScriptTokens.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/PageStrings.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/undo/PWUndoRecorder.h"
#include "text/writers/PWWriter.h"
#include "textengine/Types.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

using namespace pw::textinterface::range;

namespace {

constexpr std::array<std::string_view, 3> kSceneIntros{"INT", "EXT", "I/E"};
constexpr std::array<std::string_view, 4> kTransitionEndings{" TO", " IN", " OUT", " BLACK"};
constexpr std::string_view kFadeIn = "FADE IN";
constexpr int kLongestSceneIntro = 3;
constexpr int kShortestTransition = 6;
constexpr int kLongestTransition = 16;

/// Control together with Alt is how some keyboards type their characters.
bool IsCommand(const PWKeyEvent& event) {
    return event.IsControlDown() && !event.IsAltDown();
}

bool TypesCharacter(const PWKeyEvent& event) {
    return event.GetKey().IsCharacterKey() && !IsCommand(event);
}

/// Besides typed characters, the keys that change the script however they are held.
bool EditsScript(const PWKey& key) {
    return key.IsDeletingKey() || key.GetCode() == KeyCode::Enter;
}

/// The blanks and the bullet that begin an item of a list: dashes and asterisks, "•", or an ellipsis.
std::string_view FindBullet(std::string_view line) {
    constexpr std::string_view kDot = "•";
    constexpr std::string_view kEllipsis = "...";
    const auto skip = [&](std::size_t from, std::string_view set) {
        return std::min(line.find_first_not_of(set, from), line.size());
    };
    const std::size_t start = skip(0, " ");
    std::size_t end = skip(start, "-*");
    if (line.substr(start).starts_with(kDot))
        end = start + kDot.size();
    else if (line.substr(start).starts_with(kEllipsis))
        end = skip(start, ".");
    return end == start ? std::string_view() : line.substr(0, skip(end, " "));
}

} // namespace

PWRange PWSPText::GetCaretParagraph() const {
    return GetParagraphWords(*this, GetSelectionOffsets().start);
}

bool PWSPText::IsCaretAtParagraphEnd() const {
    const int caret = GetSelectionOffsets().start;
    const int end = GetCaretParagraph().end;
    return caret == end || (caret == end - 1 && GetCharAt(caret) == u')' &&
                            GetElement(caret).GetElementClass() == ElementType::Parenthetical);
}

bool PWSPText::IsCaretInBareParentheses() const {
    const PWRange selection = GetSelectionOffsets();
    const PWRange words = GetCaretParagraph();
    return selection.IsEmpty() && selection.start == words.start + 1 && words.end - words.start == 2 &&
           GetElementType(words.start) == ElementType::Parenthetical && GetText(words) == "()";
}

/// A Parenthetical has its parentheses from its element: the writer who types them as well, out of habit, types
/// over them rather than doubling them. A closing one is stepped over only when the text's own pairs are closed.
bool PWSPText::StepOverParenthesis(char16_t typed) {
    if (typed != u'(' && typed != u')')
        return false;
    const PWRange selection = GetSelectionOffsets();
    const PWRange words = GetCaretParagraph();
    if (!selection.IsEmpty() || GetElementType(words.start) != ElementType::Parenthetical)
        return false;
    if (typed == u'(')
        return selection.start == words.start + 1 && GetCharAt(words.start) == u'(' && IsParagraphBlank();
    const std::u16string text = GetWideText(words);
    if (selection.start != words.end - 1 || !text.ends_with(u')') ||
        std::ranges::count(text, u'(') != std::ranges::count(text, u')'))
        return false;
    SetSelection(PWRangeSpec(words.end));
    return true;
}

bool PWSPText::IsParagraphBlank() const {
    const PWRange words = GetCaretParagraph();
    if (words.IsEmpty())
        return true;
    if (GetElementType(words.start) != ElementType::Parenthetical)
        return false;
    const std::string text = GetText(words);
    return text == "()" || text == "(";
}

void PWSPText::HandleKeyEvent(PWKeyEvent& event) {
    if (event.IsHandled() || IsSuspended() || !IsScriptsOwnText()) {
        PWMultiPageText::HandleKeyEvent(event);
        return;
    }
    EnterDualDialogueFor(event);
    {
        const PWScopedHandler keepOpen = KeepDualDialogueOpen();
        // A delegate other than the text's own may share the key: it goes by name, so that every copy replays the
        // same key whole, Backspace as Backspace and Enter as Enter, rather than the edits it makes one by one. A key
        // that the locked pages refuse changes nothing, and only its writer is told so.
        const bool shared = mCommandDelegate && mCommandDelegate != mOwnCommandDelegate.get() &&
                            EditsScript(event.GetKey()) && !GetLockedPageMgr().IsDeletionBlocked(event.GetKey());
        if (!TypesCharacter(event) && !shared) {
            HandleKey(event);
        } else {
            const bool control = event.IsControlDown(), alt = event.IsAltDown(), shift = event.IsShiftDown();
            const std::string typed = event.GetKey().GetName();
            const PWFontDesc font = GetFontDesc(SELECTION);
            // A replayed key names the writer who typed it; any other is this writer's.
            const std::string& writer =
                event.GetName().empty() ? PWWriter::GetCurrentWriter().GetID() : event.GetName();
            if (const PWScriptToken token(*this, tokens::kCharTyped, control, alt, shift, typed, font, writer);
                token.IsAccepted())
                HandleKey(event);
        }
    }
    HandleSelectionChange();
}

void PWSPText::TypingAidChangedKey(const PWKey& key) {
    if (mCommandDelegate)
        mCommandDelegate->TypingAidChangedKey(*this, key);
}

void PWSPText::HandleKey(PWKeyEvent& event) {
    PWTypewiseMgr* typewise = IsActive() && !AreTypingAidsSuspended() ? PWTypewiseMgr::GetInstance() : nullptr;
    const PWTextKeyEvent key(event, *this, FindElement(SELECTION_START));
    bool taken = false;
    if (typewise && PWScriptToken(*this, tokens::kTypewisePreCharTyped).IsAccepted()) {
        const PWScopedHandler aid = RunTypingAid();
        taken = typewise->PreCharTyped(key);
    }
    if (taken) {
        event.SetHandled();
        if (mCommandDelegate)
            mCommandDelegate->KeyTakenByTypingAid(*this);
    } else {
        PWMultiPageText::HandleKeyEvent(event);
    }
    if (typewise && PWScriptToken(*this, tokens::kTypewisePostCharTyped).IsAccepted()) {
        const PWScopedHandler aid = RunTypingAid();
        typewise->PostCharTyped(key);
    }
}

/// Nothing is typed beside a folded block: a key that edits opens it, at the end at which the caret stands.
void PWSPText::EnterDualDialogueFor(const PWKeyEvent& event) {
    const PWRange selection = GetSelectionOffsets();
    const PWRange words = GetCaretParagraph();
    if (!selection.IsEmpty() || !IsDualDialogueAt(words.start))
        return;
    const bool atStart = selection.start == words.start;
    const KeyCode inward = atStart ? KeyCode::ForwardDelete : KeyCode::Backspace;
    if (!TypesCharacter(event) && event.GetKey().GetCode() != inward)
        return;
    if (const PWRange block = BeginEditDualDialogue(SELECTION); !block.IsNull())
        SetSelection(PWRangeSpec(atStart ? block.start : block.end));
}

bool PWSPText::HandleNavigationKey(PWKeyEvent& event) {
    if (event.IsHandled())
        return false;
    if (IsSuspended() || !IsScriptsOwnText())
        return PWMultiPageText::HandleNavigationKey(event);

    if (HandleScriptKey(PWTextKeyEvent(event, *this, FindElement(SELECTION_START)))) {
        event.SetHandled();
        FollowCaret();
        return false;
    }
    // The word before the key is corrected first, and an alias that the key completes or ends is played.
    PWMultiPageText::HandleNavigationKey(event);
    const char16_t typed = event.GetKey().GetCharacter();
    if (!event.IsHandled() && TypesCharacter(event) &&
        (mScriptData->macroPlayer.HandleTypedCharacter(typed) || StepOverParenthesis(typed)))
        event.SetHandled();
    return false;
}

bool PWSPText::HandleScriptKey(const PWTextKeyEvent& event) {
    const PWKey& key = event.GetKey();
    const bool isReturn = key == KeyCode::Enter && !event.IsControlDown();
    if (isReturn && mPendingMacro) {
        PlayPendingMacro();
        return true;
    }
    CancelMacroPreview();

    if (key.GetCode() == KeyCode::Tab) {
        if (!event.IsControlDown() && !event.IsAltDown())
            ApplyTabElement(event.IsShiftDown());
        return !event.IsControlDown();
    }
    if (HandleShortcutKey(event))
        return true;
    if (isReturn) {
        HandleReturnKey(event);
        return true;
    }
    if (key.IsDeletingKey())
        return HandleDeleteKey(event);
    if (!TypesCharacter(event) || !event.GetElement())
        return false;

    if (key.GetCharacter() == u'.')
        RecogniseSceneHeading(event.GetElement()->GetElementClass());
    return key.GetCharacter() == u':' && RecogniseTransition(event.GetElement()->GetElementClass());
}

bool PWSPText::HandleShortcutKey(const PWTextKeyEvent& event) {
    const PWKey& key = event.GetKey();
    if ((key.IsFunctionKey() || event.IsControlDown() || event.IsAltDown()) &&
        mScriptData->macroPlayer.HandleShortcut(event))
        return true;
    if (IsCommand(event) && event.IsShiftDown() && (key.GetCharacter() == u'/' || key.GetCharacter() == u'?')) {
        Post(notifications::kSayPageNumber);
        return true;
    }
    const PWElement* element =
        IsCommand(event) || key.IsFunctionKey() ? GetElementList()->FindElementByKeyEvent(event) : nullptr;
    if (element) {
        const PWUndoRecorder step(*this, undokinds::kElement);
        ApplyElement(*element, SELECTION);
    }
    return element != nullptr;
}

void PWSPText::ApplyTabElement(bool shift) {
    const bool isBlank = IsParagraphBlank();
    const PWElement* element = FindElement(SELECTION_START);
    if (!element || !(isBlank || IsCaretAtParagraphEnd()))
        return;
    const PWElement* next = IsDualDialogueAt(GetCaretParagraph().start)
                                ? GetReturnElement(*element)
                                : GetElementList()->FindElementByName(element->GetTabTargetName(shift, isBlank));
    {
        const PWScopedHandler keepOpen = KeepDualDialogueOpen();
        const PWUndoRecorder step(*this, undokinds::kElement);
        if (!isBlank)
            OpenNextParagraph(next ? *next : *element);
        else if (next)
            ApplyElement(*next, SELECTION);
    }
    OfferTypewiseList();
}

void PWSPText::OpenNextParagraph(const PWElement& element) {
    const PWTextUpdateBlocker blocker(*this);
    SetSelection(PWRangeSpec(GetCaretParagraph().end), false);
    SplitParagraph(element);
}

/// The paragraph after the new mark gets the element, and an identity of its own.
void PWSPText::SplitParagraph(const PWElement& element) {
    const PWTextUpdateBlocker blocker(*this);
    TypeText("\r");
    const PWRange opened = GetCaretParagraph();
    if (opened.IsEmpty() || FindElement(opened.start) != &element) {
        // Until it has an element, the paragraph is as the one before; it has no parentheses to lose.
        const bool wasParenthetical = GetElementType(opened.start) == ElementType::Parenthetical;
        ApplyElementToRange(element, SELECTION, {.noSideEffects = wasParenthetical && !opened.IsEmpty()});
        if (wasParenthetical && element.GetElementType() == ElementType::Parenthetical && opened.IsEmpty())
            mScript->AddParentheses(SELECTION_START);
    } else {
        PWParagraphDesc format = PWParagraphDesc::Identifier(PWUUIDTools::CreateUUID());
        format.SetNewPage(element.GetParagraphSpec().GetNewPage());
        SetParagraphSpec(format, SELECTION);
    }
}

void PWSPText::InsertParagraphAfter(const PWElement& element) {
    if (const PWElement* next = GetReturnElement(element))
        SplitParagraph(*next);
    else
        TypeText(PWStringUtils::GetUTF8FromWideChars(std::u16string(1, textengine::chars::kLineBreak)));
}

void PWSPText::HandleReturnKey(const PWTextKeyEvent& event) {
    const PWUndoRecorder step(*this, UndoKind::Typing);
    const PWTextUpdateBlocker blocker(*this);
    if (!GetSelectionOffsets().IsEmpty())
        SetText({}, SELECTION);
    const int caret = GetSelectionOffsets().start;
    const PWRange words = GetCaretParagraph();
    const bool isBlock = IsDualDialogueAt(words.start);
    const PWElement* element = FindElement(caret);
    const PWElement* next = element ? GetReturnElement(*element) : nullptr;
    mScriptChanged = true;

    if (event.IsShiftDown() && !isBlock) {
        TypeText(PWStringUtils::GetUTF8FromWideChars(std::u16string(1, textengine::chars::kLineBreak)));
    } else if (!element) {
        TypeText("\r");
    } else if (caret == words.start && !words.IsEmpty()) {
        OpenParagraphAt(caret);
        if (isBlock && next)
            ApplyElementToRange(*next, PWRangeSpec(caret));
        SetSelection(PWRangeSpec(caret + 1), false);
    } else if (const std::string prefix = FindListPrefix(*element); !prefix.empty()) {
        ContinueList(*element, prefix);
    } else if (IsCaretAtParagraphEnd() || element->GetElementClass() == ElementType::Parenthetical) {
        OpenNextParagraph(next ? *next : *element);
    } else {
        const ElementType elementClass = element->GetElementClass();
        const bool runsOn = elementClass == ElementType::Action || elementClass == ElementType::Dialogue;
        SplitParagraph(runsOn || !next ? *element : *next);
    }
    Post(notifications::kSelectionChanged);
}

std::string PWSPText::FindListPrefix(const PWElement& element) const {
    if (GetReturnElement(element) != &element)
        return {};
    const std::string line = GetText(PWRangeSpec(GetCaretParagraph().start, GetSelectionOffsets().start));
    return std::string(FindBullet(line));
}

/// Enter after an item opens the next one with the same bullet. Enter on an item that is only its bullet, after a
/// real one, takes the bullet away and so ends the list.
void PWSPText::ContinueList(const PWElement& element, const std::string& prefix) {
    if (EndList(prefix))
        return;
    const bool isBare = GetText(GetCaretParagraph()) == prefix;
    SplitParagraph(element);
    if (!isBare)
        TypeText(prefix);
}

bool PWSPText::EndList(const std::string& prefix) {
    const PWRange words = GetCaretParagraph();
    if (words.start == 0 || GetText(words) != prefix)
        return false;
    const std::string previous = GetText(GetParagraphWords(*this, words.start - 1));
    if (previous.size() <= prefix.size() || !previous.starts_with(prefix))
        return false;
    DeleteText(words);
    return true;
}

int PWSPText::OpenParagraphAt(int offset) {
    const PWRange words = GetParagraphWords(*this, offset);
    if (words.IsEmpty())
        return offset;
    const PWTextUpdateBlocker blocker(*this);
    const auto breakAt = [this](int at) {
        SetSelection(PWRangeSpec(at), false);
        TypeText("\r");
    };
    const auto identify = [this](int at) {
        SetParagraphSpec(PWParagraphDesc::Identifier(PWUUIDTools::CreateUUID()), PWRangeSpec(at));
    };
    breakAt(offset);
    if (offset > words.start && offset < words.end) {
        breakAt(offset + 1);
        identify(offset + 2);
    }
    const int opened = offset == words.start ? offset : offset + 1;
    identify(opened);
    SetSelection(PWRangeSpec(opened), false);
    return opened;
}

bool PWSPText::InsertCharacterCueAt(int offset) {
    const PWScript::PreviousCharacter speaker =
        mScript ? mScript->FindPreviousCharacter(PWTextPosition(offset), false) : PWScript::PreviousCharacter();
    if (speaker.offset == kNotFound)
        return false;
    SetText(speaker.name, PWRangeSpec(offset + 1));
    ApplyElementType(ElementType::Character, PWRangeSpec(offset + 1));
    return true;
}

bool PWSPText::HandleDeleteKey(const PWTextKeyEvent& event) {
    if (GetLockedPageMgr().IsDeletionBlocked(event.GetKey())) {
        PWDialogFactory::Message(strings::kKeyRejectedByLockedPage.GetString());
        return true;
    }
    const auto remove = [&](const PWRange& range) {
        const PWUndoRecorder step(*this, UndoKind::Navigation);
        DeleteText(range, std::max(GetWriterNumber(event.GetName()), 0));
        return true;
    };
    const PWRange selection = GetSelectionOffsets();
    const PWRange words = GetCaretParagraph();
    if (event.IsShiftDown() && event.IsControlDown())
        return remove(GetParagraphRange(words.start));
    if (!selection.IsEmpty())
        return false;

    if (GetElementType(words.start) == ElementType::Parenthetical && selection.start == words.start + 1 &&
        GetText(words) == "()") {
        // In two goes, so that the paragraph before keeps its element even when it is empty.
        const PWUndoRecorder step(*this, UndoKind::Navigation);
        remove(words);
        return words.start == 0 || IsTrackingChanges() || RemoveEmptyParagraph();
    }

    const bool backward = event.GetKey().GetCode() == KeyCode::Backspace;
    const int mark = backward ? words.start - 1 : words.end;
    if (selection.start != (backward ? words.start : words.end) || !GetWholeRange().Contains(mark))
        return false;
    if (backward && words.IsEmpty() && !IsTrackingChanges())
        return RemoveEmptyParagraph();
    // No words are joined to a block of dual dialogue.
    const PWRange neighbour = GetParagraphWords(*this, backward ? mark : mark + 1);
    if (words.IsEmpty() || neighbour.IsEmpty() || !(IsDualDialogueAt(words.start) || IsDualDialogueAt(neighbour.start)))
        return false;
    SetEngineSelection(PWRangeSpec(backward ? mark : mark + 1));
    return true;
}

/// Removes the caret's paragraph, which is empty and not the first, and leaves the caret at the end of the one before.
bool PWSPText::RemoveEmptyParagraph() {
    const PWUndoRecorder step(*this, UndoKind::Backspace);
    const PWTextUpdateBlocker blocker(*this);
    const int start = GetSelectionOffsets().start;
    const PWElement* previous = FindElement(start - 1);
    DeleteText(start < GetLength() ? PWRange(start, start + 1) : PWRange(start - 1, start));
    SetSelection(PWRangeSpec(start - 1), false);
    if (previous && FindElement(start - 1) != previous)
        ApplyElementToRange(*previous, SELECTION, {.noSideEffects = true, .keepSceneNumbers = true});
    Post(notifications::kSelectionChanged);
    return true;
}

bool PWSPText::RecogniseSceneHeading(ElementType elementClass) {
    const PWRange words = GetCaretParagraph();
    const bool qualifies = elementClass == ElementType::Action || elementClass == ElementType::Outline ||
                           elementClass == ElementType::OutlineBody;
    // The intros are English words: the desktop's language does not decide their capitals ("int" is "İNT" in
    // Turkish).
    if (!qualifies || words.GetLength() > kLongestSceneIntro ||
        std::ranges::find(kSceneIntros, ascii::Uppercased(GetText(words))) == kSceneIntros.end())
        return false;
    const PWUndoRecorder step(*this, undokinds::kElement);
    return ApplyElementType(ElementType::SceneHeading, SELECTION);
}

bool PWSPText::RecogniseTransition(ElementType elementClass) {
    const PWRange words = GetCaretParagraph();
    const PWElement* transition = GetElementList()->GetTransitionElement();
    if ((elementClass != ElementType::Action && elementClass != ElementType::SceneHeading) || !transition ||
        words.GetLength() < kShortestTransition || words.GetLength() > kLongestTransition ||
        GetSelectionOffsets().start != words.end || !u_isalpha(GetCharAt(words.start)))
        return false;
    const std::string line = ascii::Uppercased(GetText(words));
    if (std::ranges::none_of(kTransitionEndings, [&](std::string_view ending) { return line.ends_with(ending); }))
        return false;

    const PWUndoRecorder step(*this, UndoKind::TextChange);
    const PWTextUpdateBlocker blocker(*this);
    TypeText(":");
    const PWRange typed = GetCaretParagraph();
    ApplyElementType(line == kFadeIn ? ElementType::Action : ElementType::Transition, SELECTION);
    InsertParagraphAfter(*transition);
    if (line == kFadeIn)
        SetFontDesc(PWFontDesc::StyleExactly(transition->GetFontSpec().GetStyle()), typed);
    return true;
}

void PWSPText::HandleMouseEvent(PWMouseEvent& event) {
    CancelMacroPreview();
    if (PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance(); typewise && IsActive())
        typewise->OnMouseDown(PWTextMouseEvent(event, GetElementType(SELECTION_START), *this));
}

bool PWSPText::IsTypewiseEnabled(ElementType type) {
    const PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance();
    return PWScriptToken(*this, tokens::kTypewiseEnabled).IsAccepted() && IsActive() && typewise &&
           typewise->IsEnabledFor(type);
}

std::string PWSPText::GetSceneIntrosSeparator() const {
    return GetData().sceneIntroSeparator;
}

std::string PWSPText::GetTimesOfDaySeparator() const {
    return GetData().timeOfDaySeparator;
}

void PWSPText::SetSceneIntrosSeparator(std::string separator) {
    GetData().sceneIntroSeparator = std::move(separator);
}

void PWSPText::SetTimesOfDaySeparator(std::string separator) {
    GetData().timeOfDaySeparator = std::move(separator);
}

void PWSPText::OfferTypewiseList() {
    if (GetCaretParagraph().IsEmpty() && GetElementType(SELECTION_START) == ElementType::Character &&
        IsTypewiseEnabled(ElementType::Character))
        PWTypewiseMgr::GetInstance()->BeginCharacterGuess(*this);
}

void PWSPText::OnAfterDraw(PWGraphics& graphics) {
    if (const PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance())
        typewise->DrawInlineCompletion(*this, graphics);
    if (mCommandDelegate)
        mCommandDelegate->DidPaint(*this);
}
