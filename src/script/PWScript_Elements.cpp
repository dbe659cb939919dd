#include "script/PWScript.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScriptEditListener.h"
#include "script/PWScriptUtils.h"
#include "script/cast/PWCastList.h"
#include "script/elements/PWCharacterElement.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/scenes/PWSceneIndex.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "text/PWTextUpdateBlocker.h"

namespace {

int LeftIndentAt(const PWStyledText& text, int offset) {
    return text.GetParagraphDesc(PWRangeSpec(offset)).GetLeftIndent();
}

void SetLeftIndentAt(PWStyledText& text, int offset, int indent) {
    if (indent > 0 && indent != LeftIndentAt(text, offset))
        text.SetParagraphSpec(PWParagraphDesc::LeftIndent(indent), PWRangeSpec(offset));
}

/// Leaves the selection on its characters. A caret at the offset stays before the new ones unless `pushCaret`.
void InsertKeepingSelection(PWStyledText& text, std::string_view characters, int offset, bool pushCaret) {
    PWRange selection = text.GetSelectionOffsets();
    text.SetText(characters, PWRangeSpec(offset));
    for (int* end : {&selection.start, &selection.end}) {
        if (*end > offset || (pushCaret && *end == offset))
            *end += static_cast<int>(characters.size());
    }
    text.SetSelection(selection, false);
}

} // namespace

void PWScript::InstallDefaultElements() {
    mElements.FillWithDefaultElements();
    ApplyElementDefinitions(true);
}

void PWScript::ApplyElementFormat(PWElement* element, bool replaceFont) {
    if (element)
        mText->SetDefaultFormat(element->GetFontSpec(), element->GetParagraphSpec(), replaceFont);
}

void PWScript::ApplyElementDefinitions(bool replaceFont) {
    const PWTextUpdateBlocker blocker(*mText, false);
    {
        // Each check would lay all of the text out, only for the next element to make that stale.
        const PWNotificationCenter::ScopedIgnore untilTheEnd(false, {notifications::kCheckMaxScroll});
        for (PWElement& element : mElements)
            ApplyElementFormat(&element, replaceFont);
    }
    mText->Post(notifications::kCheckMaxScroll);
    mScenes->InvalidateAll();
    for (PWScriptEditListener* listener : mEditListeners)
        listener->AllChanged();
}

PWElement PWScript::MakeElementCopy(const PWElement& element, const std::string& name) {
    PWElement copy = element;
    copy.SetName(PWScriptUtils::MakeUniqueElementName(mElements, name.empty() ? element.GetName() : name).name);
    copy.SetWinShortcut({});
    copy.GetParagraphSpec().SetStyleSheetID({});
    ApplyElementFormat(&copy, true);
    return copy;
}

PWElement* PWScript::AddElementCopy(const PWElement& element, const std::string& name) {
    PWElement& added = mElements.emplace_back(MakeElementCopy(element, name));
    Post(notifications::kElementsChanged);
    return &added;
}

const PWElement* PWScript::FindElementAt(int offset) const {
    return mElements.FindElementByStyleSheetID(PWStyleSheetID(mText->GetParagraphStyleSheetAt(offset)));
}

const PWElement* PWScript::FindElementAt(const PWTextPosition& position) const {
    return FindElementAt(mText->ResolvePosition(position));
}

ElementType PWScript::GetElementTypeAt(const PWTextPosition& position) const {
    const PWElement* element = FindElementAt(position);
    return element ? element->GetElementType() : ElementType::Invalid;
}

ElementType PWScript::GetElementClassAt(const PWTextPosition& position) const {
    const PWElement* element = FindElementAt(position);
    return element ? element->GetElementClass() : ElementType::Invalid;
}

std::string PWScript::GetElementNameAt(const PWTextPosition& position) const {
    const PWElement* element = FindElementAt(position);
    return element ? element->GetName() : kInvalidElementName;
}

int PWScript::FindFirstParagraphOfElement(const PWElement* element, const PWRangeSpec& range) const {
    return element ? FindFirstParagraphOfElements({element}, range) : kNotFound;
}

int PWScript::FindFirstParagraphOfElements(const std::set<const PWElement*>& elements, const PWRangeSpec& range) const {
    int found = kNotFound;
    mText->ForEachInRange(WalkDirection::Forward, range, [&](const PWRange& paragraph) {
        if (!elements.contains(FindElementAt(paragraph.start)))
            return PWVisitorStatus::Continue;
        found = paragraph.start;
        return PWVisitorStatus::Stop;
    });
    return found;
}

PWScript::PreviousCharacter PWScript::FindPreviousCharacter(const PWTextPosition& position, bool normalise) const {
    PreviousCharacter result;
    for (int offset = mText->ResolvePosition(position); offset >= 0;) {
        const PWRange paragraph = GetParagraphWords(*mText, offset);
        const ElementType type = GetElementTypeAt(PWTextPosition(offset));
        if (type == ElementType::Character) {
            const std::string cue = mText->GetText(paragraph, kWithoutEmbeds);
            result.offset = paragraph.start;
            result.name = normalise ? PWStringUtils::Uppercased(PWCharacterElement::StripExtension(cue)) : cue;
            break;
        }
        result.actionSeen |= type == ElementType::Action;
        result.headingSeen |= type == ElementType::SceneHeading;
        // The paragraph before one at 1 is an empty first paragraph, which names no one.
        if (paragraph.start <= 1)
            break;
        offset = paragraph.start - 1;
    }
    return result;
}

void PWScript::ApplyElementTypeToRange(ElementType type, const PWRangeSpec& range,
                                       const PWApplyElementOptions& options) {
    ApplyElementToRange(mElements.FindElementByType(type), range, options);
}

void PWScript::ApplyElementToRange(const PWElement* element, const PWRangeSpec& range,
                                   const PWApplyElementOptions& options) {
    const PWRange offsets = mText->GetRangeOffsets(range);
    if (!element || offsets.IsNull())
        return;
    const PWTextUpdateBlocker blocker(*mText, !mOpening);

    // From the last paragraph to the first, so that parentheses do not move those that are still to come.
    const int last = offsets.IsEmpty() ? offsets.end : offsets.end - 1;
    const int lengthAfter = mText->GetLength() - GetParagraphWords(*mText, last).end;
    for (int offset = last; offset >= offsets.start;) {
        const int start = mText->GetParagraphRange(offset).start;
        ApplyElementToParagraph(*element, offset, options);
        offset = start - 1;
    }
    CarryOutlineIndent(mText->GetLength() - lengthAfter);

    mText->PostTextChanged();
    mText->Post(notifications::kCheckMaxScroll);
    if (!options.noSideEffects)
        Post(notifications::kElementChanged);
}

void PWScript::ApplyElementToParagraph(const PWElement& element, int offset, const PWApplyElementOptions& options) {
    const int start = mText->GetParagraphRange(offset).start;
    const PWElement* old = FindElementAt(offset);
    const ElementType oldType = old ? old->GetElementType() : ElementType::Invalid;
    const bool changes = !old || old->GetStyleSheetID() != element.GetStyleSheetID();
    const bool isHeading = element.GetElementType() == ElementType::SceneHeading;
    const int indentAbove = LeftIndentAt(*mText, std::max(start - 1, 0));

    if (oldType == ElementType::SceneHeading && !isHeading)
        MergeSceneBeforeHeadingChange(start);
    if (changes || !options.onlyChanged)
        mText->ApplyStyleSheetID(element.GetStyleSheetID(), PWRangeSpec(offset), options.keepSoftBreaks);

    // Its line may just have become a paragraph of its own.
    const PWTextPosition paragraph(mText->GetParagraphRange(offset).start);
    if (!isHeading)
        ClearSceneHeadingData(paragraph);
    if (element.GetOutlineLevel() == OutlineLevel::Body)
        SetLeftIndentAt(*mText, offset, indentAbove);
    if (changes && !options.noSideEffects) {
        if (oldType == ElementType::Parenthetical)
            RemoveParentheses(paragraph);
        if (element.GetElementType() == ElementType::Parenthetical)
            AddParentheses(paragraph);
    }
    if (!options.keepSceneNumbers)
        ClearSceneNumber(paragraph);
}

/// The outline's text that follows a paragraph hangs at that paragraph's indent.
void PWScript::CarryOutlineIndent(int offset) {
    const int indent = LeftIndentAt(*mText, offset);
    for (PWRange paragraph = mText->GetParagraphRange(offset); !PWScriptUtils::IsLastParagraph(*mText, paragraph);) {
        paragraph = mText->GetParagraphRange(paragraph.end);
        const PWElement* element = FindElementAt(paragraph.start);
        if (!element || element->GetOutlineLevel() != OutlineLevel::Body)
            return;
        SetLeftIndentAt(*mText, paragraph.start, indent);
    }
}

int PWScript::AddParentheses(const PWTextPosition& position) {
    const PWRange paragraph = GetParagraphWords(*mText, mText->ResolvePosition(position));
    const bool holdsCaret = paragraph.IsEmpty() && mText->GetSelectionOffsets() == paragraph;
    const bool lacksClosing = paragraph.IsEmpty() || mText->GetCharAt(paragraph.end - 1) != u')';
    const bool lacksOpening = paragraph.IsEmpty() || mText->GetCharAt(paragraph.start) != u'(';

    if (lacksClosing)
        InsertKeepingSelection(*mText, ")", paragraph.end, false);
    if (lacksOpening)
        InsertKeepingSelection(*mText, "(", paragraph.start, true);
    if (holdsCaret)
        mText->Post(notifications::kSelectionChanged);
    return lacksClosing + lacksOpening;
}

int PWScript::RemoveParentheses(const PWTextPosition& position) {
    const PWRange paragraph = GetParagraphWords(*mText, mText->ResolvePosition(position));
    const std::u16string text = mText->GetWideText(paragraph);
    int removed = 0;
    if (text.ends_with(u')'))
        removed += mText->DeleteText({paragraph.end - 1, paragraph.end});
    if (text.starts_with(u'('))
        removed += mText->DeleteText({paragraph.start, paragraph.start + 1});
    return removed;
}

void PWScript::ClearSceneNumber(const PWTextPosition& position) {
    PWSceneNumberMgr& numbers = mText->GetSceneNumberMgr();
    if (!numbers.GetSceneNumberString(ParDataKind::SceneNumber, position).empty())
        numbers.SetParData(ParDataKind::SceneNumber, {}, position);
}

void PWScript::ClearSceneHeadingData(const PWTextPosition& position) {
    if (PWSPParagraphRun* run = mText->GetParagraphRuns().FindRun(position)) {
        run->SetTitle(std::string());
        run->SetSummary(std::string());
        run->SetCastList({});
        run->SetCastListValid(false);
    }
}
